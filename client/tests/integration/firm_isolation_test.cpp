/*
 * Checks against the test backend that a signed-in member of one firm cannot see or change what
 * belongs to another. The fixture signs in one client for firm A and one for firm B and gives both
 * firms fresh rows; the tests then act mostly as A, and use B's client to find out what is really
 * stored. Refused reads show up as empty arrays, while refused writes throw RestError. Silence
 * proves nothing by itself, so the live tests also wait for a row of A that must arrive before
 * they judge what did not.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_codecs.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "platform/data/backend.h"
#include "platform/state/state.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

// Lets an rpc call stand where a Future<void> is wanted. The Json is dropped, but an error still
// leaves through co_await, so a refused call throws in waitFor as a refused upsert does.
Future<void> withoutResult(Future<Json> call) { co_await call; }

// Two firms, A and B, each with a new company and a bank account in it.
class FirmIsolation : public ::testing::Test {
 protected:
  // The two owners are shared by the whole run, so new ids in each test keep its rows apart from
  // those of other tests. The company comes first because the account carries its id.
  void SetUp() override {
    a_ = accounts().ownerA;
    b_ = accounts().ownerB;
    clientA_ = signedIn(a_);
    clientB_ = signedIn(b_);
    companyA_ = newCompany(*clientA_, a_.firmId);
    companyB_ = newCompany(*clientB_, b_.firmId);
    accountA_ = {.id = newId(), .companyId = companyA_, .name = "A"};
    accountB_ = {.id = newId(), .companyId = companyB_, .name = "B"};
    waitFor(clientA_->upsert("bank_accounts", codec_.toRow(accountA_)));
    waitFor(clientB_->upsert("bank_accounts", codec_.toRow(accountB_)));
  }

  // Reads through the given client, so the answer is what that client's user may see. No visible
  // row gives an empty array, which the tests compare with Json::array().
  Json rowsOf(HostedClient& client, const QString& table, const QString& column, const QString& value) {
    RestQuery query(table);
    query.eq(column, value);
    return waitFor(client.select(query)).toJson();
  }
  // Read as B on purpose: A's client gets an empty array for this id whether or not the row still
  // exists.
  Json accountOfB() { return rowsOf(*clientB_, "bank_accounts", "id", accountB_.id); }

  BankAccountCodec codec_;
  Member a_, b_;
  std::shared_ptr<HostedClient> clientA_, clientB_;
  QString companyA_, companyB_;
  // The rows as SetUp stored them. Tests change copies, so an upsert of a copy meets the stored
  // row with the same id.
  BankAccount accountA_, accountB_;
};

TEST_F(FirmIsolation, NothingOfAnotherFirmCanBeRead) {
  // Asking by company and asking by the exact id are both tried, so knowing an id of B gives A
  // nothing more. None of these reads may throw; an error would leave waitFor and fail the test.
  EXPECT_EQ(rowsOf(*clientA_, "bank_accounts", "company_id", companyB_), Json::array());
  EXPECT_EQ(rowsOf(*clientA_, "bank_accounts", "id", accountB_.id), Json::array());
  EXPECT_EQ(rowsOf(*clientA_, "companies", "id", companyB_), Json::array());
  EXPECT_EQ(rowsOf(*clientA_, "firms", "id", q(b_.firmId)), Json::array());
  EXPECT_EQ(rowsOf(*clientA_, "profiles", "id", q(b_.userId)), Json::array());

  // A live list of the other firm's company is empty, not an error.
  SupabaseEntityRepository<BankAccount> repository(clientA_, std::make_shared<const BankAccountCodec>(),
                                                   StreamController<RefreshEvent>({.broadcast = true}));
  StreamRecorder<QList<BankAccount>> lists;
  const Subscription subscription = lists.listenTo(repository.watch(companyB_));
  // The wait also ends on an error, so a refused stream fails at once in the next check instead of
  // running into the timeout.
  ASSERT_TRUE(runEventsUntil([&] { return !lists.values.empty() || !lists.errors.empty(); }));
  // Exactly one value is expected, the empty list; no value at all would fail here too.
  EXPECT_EQ(lists.values, std::vector<QList<BankAccount>>{QList<BankAccount>()});
}

TEST_F(FirmIsolation, NothingOfAnotherFirmCanBeWritten) {
  const Json before = accountOfB();
  // Without a stored row, the comparison with before at the end would hold for two empty arrays
  // and show nothing.
  ASSERT_EQ(before.size(), 1u);
  const Json companyBefore = rowsOf(*clientB_, "companies", "id", companyB_);
  BankAccount intruder{.id = newId(), .companyId = companyB_, .name = "Intruder"};
  // Keeps B's row id but names A's company, so the upsert hits an existing row that A may not
  // touch, though the new values are A's own.
  BankAccount takeover = accountB_;
  takeover.companyId = companyA_;
  // The reverse of takeover: the row is A's, and only its new company is not.
  BankAccount moved = accountA_;
  moved.companyId = companyB_;
  SupabaseEntityRepository<BankAccount> repository(clientA_, std::make_shared<const BankAccountCodec>(),
                                                   StreamController<RefreshEvent>({.broadcast = true}));
  struct Case {
    const char* what;
    // Holds the call rather than a started future, so the write begins inside the try block below
    // and its error is caught with the right label.
    std::function<Future<void>()> write;
  };
  // The lambdas capture by reference; the repository and the three rows are declared earlier and
  // outlive this list.
  const std::vector<Case> refused = {
      {"a new row in B's company", [&] { return repository.upsert(intruder); }},
      {"B's row taken over by its id", [&] { return repository.upsert(takeover); }},
      {"A's own row moved into B's company", [&] { return repository.upsert(moved); }},
      {"B's company renamed",
       [&] {
         // The row names A's own firm, so the new values alone would pass for A's; only the id
         // belongs to B.
         return clientA_->upsert("companies",
                                 {{"id", companyB_.toStdString()}, {"firm_id", a_.firmId}, {"name", "Mine"}});
       }},
      {"a company put into B's firm",
       [&] {
         return clientA_->upsert("companies", {{"id", newId().toStdString()}, {"firm_id", b_.firmId}, {"name", "X"}});
       }},
      {"B's company deleted",
       [&] {
         return withoutResult(clientA_->rpc("delete_company", {{"p_id", companyB_.toStdString()}}));
       }},
  };
  for (const auto& c : refused) {
    try {
      // waitFor rethrows the refusal. If it returns, the write went through, and the failure is
      // recorded without stopping the remaining cases.
      waitFor(c.write());
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const RestError& error) {
      // 42501 is PostgreSQL's code for insufficient privilege. Checking it with the 403 keeps a
      // write that failed for another reason, such as a malformed row, from counting as a refusal.
      EXPECT_EQ(error.status(), 403) << c.what << ": " << error.what();
      EXPECT_EQ(error.code(), "42501") << c.what << ": " << error.what();
    }
  }

  // Updates and deletes by filter reach none of B's rows.
  RestQuery byId("bank_accounts");
  byId.eq("id", accountB_.id);
  // Unlike the upserts above, these calls are expected to succeed: the filter matches no row that
  // A can see, so nothing is changed and nothing is thrown. The proof is B's unchanged row
  // afterwards.
  waitFor(clientA_->update(byId, {{"company_id", companyA_.toStdString()}, {"name", "Taken"}}));
  waitFor(clientA_->remove(byId));
  EXPECT_EQ(accountOfB(), before);
  EXPECT_EQ(rowsOf(*clientA_, "bank_accounts", "id", intruder.id), Json::array());
  EXPECT_EQ(rowsOf(*clientB_, "companies", "id", companyB_), companyBefore);
}

TEST_F(FirmIsolation, NoChangeOfAnotherFirmIsAnnounced) {
  struct Heard {
    QString table;
    QString id;
    std::optional<QString> companyId;
  };
  std::vector<Heard> heard;
  // One recorder serves all four listeners, so a change matched by two of them is recorded twice.
  // That does no harm, as the checks only ask whether an id was heard and whose company it names.
  auto record = [&heard](const PostgresChange& change) {
    heard.push_back({change.table, change.id, change.companyId});
  };
  auto heardOf = [&heard](const QString& id) {
    return std::any_of(heard.begin(), heard.end(), [&](const Heard& h) { return h.id == id; });
  };
  auto channel = clientA_->channel("isolation");
  // Listens as widely as A can ask: whole tables without a filter, and a filter that names B's
  // company outright.
  channel->onPostgresChanges(PostgresChangeEvent::all, "public", "bank_accounts", std::nullopt, record)
      .onPostgresChanges(PostgresChangeEvent::all, "public", "bank_accounts", "company_id=eq." + companyB_, record)
      .onPostgresChanges(PostgresChangeEvent::all, "public", "companies", std::nullopt, record)
      .onPostgresChanges(PostgresChangeEvent::all, "public", "firms", std::nullopt, record)
      .subscribe();
  // Repeats A's write until it is heard, which shows that the channel is live. Otherwise B's
  // changes could go by before the subscription had started, and the test would pass without
  // having listened.
  ASSERT_TRUE(writeUntilHeard([&] { return clientA_->upsert("bank_accounts", codec_.toRow(accountA_)); },
                              [&] { return heardOf(accountA_.id); }));

  // From here B inserts, updates and deletes accounts, renames its company and firm, and deletes
  // the company. The account goes before the company, so its delete is a change of its own.
  BankAccount renamed = accountB_;
  renamed.name = "Renamed";
  waitFor(clientB_->upsert("bank_accounts", codec_.toRow(renamed)));
  waitFor(clientB_->upsert("bank_accounts", codec_.toRow({.id = newId(), .companyId = companyB_, .name = "New"})));
  RestQuery companyOfB("companies");
  companyOfB.eq("id", companyB_);
  waitFor(clientB_->update(companyOfB, {{"name", "Renamed"}}));
  RestQuery firmOfB("firms");
  firmOfB.eq("id", q(b_.firmId));
  // B's firm comes from the shared accounts, so the new name outlives this test.
  waitFor(clientB_->update(firmOfB, {{"name", "Renamed"}}));
  RestQuery accountOfB("bank_accounts");
  accountOfB.eq("id", accountB_.id);
  waitFor(clientB_->remove(accountOfB));
  waitFor(withoutResult(clientB_->rpc("delete_company", {{"p_id", companyB_.toStdString()}})));

  // Changes reach a socket in the order they were made: once A's next write
  // is heard, every change of B has passed by.
  const BankAccount control{.id = newId(), .companyId = companyA_, .name = "Control"};
  waitFor(clientA_->upsert("bank_accounts", codec_.toRow(control)));
  ASSERT_TRUE(runEventsUntil([&] { return heardOf(control.id); }));
  for (const auto& h : heard) {
    // Comparing with A's company also fails for a change that carries no company id, so an
    // announced row of firms cannot slip through as empty.
    EXPECT_EQ(h.companyId, std::optional<QString>(companyA_)) << h.table.toStdString() << " " << h.id.toStdString();
  }
  // The recorder writes into the local vector, so the channel is removed before that vector goes
  // away.
  waitFor(clientA_->removeChannel(channel));
}

TEST_F(FirmIsolation, FirmStreamsCarryNoRowOfAnotherFirm) {
  // Both firms get a declaration of the same type and period, so the two rows differ only in the
  // company and the id derived from it.
  const auto declaration = [](const QString& companyId) {
    return Declaration{.id = Declaration::idFor(companyId, DeclarationType::tv, "2025-03"),
                       .companyId = companyId,
                       .type = DeclarationType::tv,
                       .period = "2025-03"};
  };
  const DeclarationCodec codec;
  // B's row is written first, so it is already stored by the time A's row appears in the list.
  waitFor(clientB_->upsert("declarations", codec.toRow(declaration(companyB_))));
  waitFor(clientA_->upsert("declarations", codec.toRow(declaration(companyA_))));

  ProviderContainer container({
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(clientA_),
      currentUserProvider.overrideWithValue(
          std::optional<AppUser>(AppUser{.id = q(a_.userId), .email = q(a_.email), .teamId = q(a_.firmId)})),
  });
  const Subscription declarations = container.listen(firmDeclarationsProvider, {});
  // Returns nullopt while the provider has no value yet, and an empty set when a list arrived
  // without rows. The wait below needs the two kept apart from a list that holds A's company.
  const auto companiesSeen = [&]() -> std::optional<QSet<QString>> {
    const QList<Declaration>* rows = container.read(firmDeclarationsProvider).valueOrNull();
    if (!rows) return std::nullopt;
    QSet<QString> ids;
    for (const Declaration& row : *rows) ids.insert(row.companyId);
    return ids;
  };
  ASSERT_TRUE(runEventsUntil([&] {
    const auto seen = companiesSeen();
    return seen && seen->contains(companyA_);
  }));
  // Read only after A's company was seen, so the optional has a value here unless the provider has
  // lost it since.
  EXPECT_FALSE(companiesSeen()->contains(companyB_));
  EXPECT_FALSE(container.read(firmCompanyIdsProvider).contains(companyB_));

  // Asking for the other firm's company by name gives nothing either.
  StreamRecorder<QList<Declaration>> forged;
  const Subscription listening =
      forged.listenTo(container.read(declarationsRepositoryProvider)->watchMany({companyA_, companyB_}));
  ASSERT_TRUE(runEventsUntil([&] { return !forged.values.empty() || !forged.errors.empty(); }));
  // The wait above also ends on an error. Stopping here keeps back() from being called on an empty
  // vector.
  ASSERT_FALSE(forged.values.empty());
  for (const Declaration& row : forged.values.back()) EXPECT_EQ(row.companyId, companyA_);
}

TEST_F(FirmIsolation, OfficeRecordsTheClientCouldNotReadAreRefused) {
  // The codec's own rows are the base, and each case below changes one field, so a refusal can be
  // put down to that field.
  const Json declaration = DeclarationCodec().toRow(
      {.id = newId(), .companyId = companyA_, .type = DeclarationType::tv, .period = "2025-03"});
  const Json book = AtkBookCodec().toRow({.id = newId(), .companyId = companyA_, .period = "2025-03"});
  // Takes the row by value, so the base row stays as it was for the next case.
  const auto with = [](Json row, const char* key, Json value) {
    row[key] = std::move(value);
    return row;
  };
  const struct {
    const char* what;
    const char* table;
    Json row;
  } cases[] = {
      {"unknown status", "declarations", with(declaration, "status", "sent")},
      {"boxes not an object", "declarations", with(declaration, "boxes", Json::array({1}))},
      {"no period", "declarations", with(declaration, "period", nullptr)},
      {"unknown kind", "atk_books", with(book, "kind", "both")},
      {"rows not an array", "atk_books", with(book, "rows", Json::object())},
      {"rows_count past an int", "atk_books", with(book, "rows_count", 1e12)},
  };
  for (const auto& c : cases) {
    // Only the refusal counts here, not its status or code. Cases of one table share the base
    // row's id, so a row that was accepted would also make the later reads for that table fail.
    EXPECT_THROW(waitFor(clientA_->upsert(c.table, c.row)), RestError) << c.what;
    EXPECT_EQ(rowsOf(*clientA_, c.table, "id", QString::fromStdString(c.row["id"].get<std::string>())),
              Json::array())
        << c.what;
  }
}

TEST_F(FirmIsolation, AUserCannotPromoteHimself) {
  RestQuery own("profiles");
  own.eq("id", q(a_.userId));
  // Three ways to gain rights through one's own profile: a higher role, another firm, and the
  // staff flag. They are sent one by one, so one refusal cannot cover for another.
  const std::vector<Json> changes = {{{"role", "owner"}}, {{"team_id", b_.firmId}}, {{"is_staff", true}}};
  for (const auto& change : changes) {
    try {
      waitFor(clientA_->update(own, change));
      ADD_FAILURE() << change.dump() << " was accepted";
    } catch (const RestError& error) {
      EXPECT_EQ(error.status(), 403) << change.dump() << ": " << error.what();
      EXPECT_EQ(error.code(), "42501") << change.dump();
    }
  }
  // The same attempt by upsert instead of update, with the user's own id.
  EXPECT_THROW(waitFor(clientA_->upsert("profiles", {{"id", a_.userId}, {"role", "owner"}, {"is_staff", true}})),
               RestError);

  // Asks the server's own function as well as the row, so both must still say that A is not staff.
  EXPECT_EQ(waitFor(clientA_->rpc("is_staff")), Json(false));
  // The query keeps its id filter and now names its columns, so the whole answer can be compared
  // with one exact row.
  own.select("role,team_id,is_staff");
  EXPECT_EQ(waitFor(clientA_->select(own)).toJson(),
            Json::array({Json{{"role", "accountant"}, {"team_id", a_.firmId}, {"is_staff", false}}}));
}

}  // namespace
}  // namespace vt::test
