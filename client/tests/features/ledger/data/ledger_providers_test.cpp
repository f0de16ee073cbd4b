#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/ledger/data/account_mapping_codec.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/balances_provider.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/presentation/ledger_controller.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kFirm = QStringLiteral("firm-1");
const QString kCompany = QStringLiteral("c1");

JournalLine dr(const QString& account, double amount) { return {.account = account, .debit = amount}; }
JournalLine cr(const QString& account, double amount) { return {.account = account, .credit = amount}; }

JournalEntry entry(const char* id, QDate date, QList<JournalLine> lines, JournalSource source = JournalSource::manual,
                   const QString& companyId = kCompany) {
  return {
      .id = QString::fromUtf8(id), .companyId = companyId, .date = date, .lines = std::move(lines), .source = source};
}

QStringList idsOf(const QList<JournalEntry>& entries) {
  QStringList ids;
  for (const JournalEntry& each : entries) ids << each.id;
  return ids;
}

// A container on the local backend whose selected company is "c1" of the
// signed-in user's firm; `extra` overrides more. The journal, the balances,
// the mapping and the controller are listened to, as the screens would.
class LedgerDataTest : public ::testing::Test {
 protected:
  void start(std::vector<Override> extra = {},
             std::optional<AppUser> user = AppUser{.id = QStringLiteral("u1"), .teamId = kFirm}) {
    extra.push_back(currentUserProvider.overrideWithValue(user));
    extra.push_back(backendProvider.overrideWithValue(Backend::local));
    extra.push_back(sharedPreferencesProvider.overrideWithValue(preferences.store()));
    container = std::make_unique<ProviderContainer>(std::move(extra));
    waitFor(container->read(companiesRepositoryProvider)->upsert({.id = kCompany, .firmId = kFirm, .name = "Alfa"}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(balancesProvider, {}));
    listening.push_back(container->listen(accountMappingProvider, {}));
    listening.push_back(container->listen(ledgerControllerProvider, {}));
    drainEvents();
  }

  const AsyncValue<QList<JournalEntry>>& journal() { return container->read(journalStreamProvider); }
  const AsyncValue<Balances>& balances() { return container->read(balancesProvider); }
  LedgerController& controller() { return container->notifier(ledgerControllerProvider); }
  const AsyncValue<void>& controllerState() { return container->read(ledgerControllerProvider); }

  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(LedgerDataTest, PostingTheSameEntryAgainReplacesItAndUnbalancedEntriesAreRefused) {
  start();
  ASSERT_TRUE(controllerState().hasValue()) << "starts done";
  const JournalEntry opening = entry("opening-c1-2024", {2024, 1, 1},
                                     {dr("1100", 5000), cr("2400", 3000), cr("3100", 2000)}, JournalSource::opening);
  EXPECT_TRUE(waitFor(controller().post(opening)));

  JournalEntry again = opening;
  again.lines = {dr("1100", 5000), cr("2400", 6000), dr("3100", 1000)};
  EXPECT_TRUE(waitFor(controller().post(again)));
  drainEvents();
  EXPECT_EQ(journal().requireValue(), QList<JournalEntry>{again});
  EXPECT_FALSE(controllerState().isLoading());
  EXPECT_FALSE(controllerState().hasError());

  // Rounded to cents 100.00 against 99.99: refused without a write or a state
  // change. An entry without lines is balanced and written.
  EXPECT_FALSE(waitFor(controller().post(entry("m1", {2024, 2, 1}, {dr("1000", 100.0), cr("7000", 99.99)}))));
  EXPECT_FALSE(controllerState().isLoading());
  EXPECT_TRUE(waitFor(controller().post(entry("m2", {2024, 2, 1}, {dr("1000", 100.004), cr("7000", 100.0)}))));
  EXPECT_TRUE(waitFor(controller().post(entry("m3", {2024, 2, 1}, {}))));
  drainEvents();
  EXPECT_EQ(idsOf(journal().requireValue()), (QStringList{"opening-c1-2024", "m2", "m3"}));
}

TEST_F(LedgerDataTest, BalancesFollowTheSelectedCompanysJournal) {
  start();
  ASSERT_TRUE(balances().hasValue());
  EXPECT_TRUE(balances().requireValue().net().isEmpty());

  auto repository = container->read(journalRepositoryProvider);
  waitFor(repository->upsert(entry("sale", {2024, 3, 5}, {dr("1000", 100), cr("7000", 100)})));
  waitFor(repository->upsert(entry("capital", {2024, 3, 1}, {dr("1000", 50), cr("3000", 50)})));
  waitFor(
      repository->upsert(entry("close", {2024, 12, 31}, {dr("7000", 100), cr("3200", 100)}, JournalSource::yearClose)));
  waitFor(repository->upsert(entry("elsewhere", {2024, 3, 2}, {dr("1000", 999), cr("7000", 999)}, JournalSource::manual,
                                   QStringLiteral("c2"))));
  drainEvents();
  EXPECT_EQ(idsOf(journal().requireValue()), (QStringList{"capital", "sale", "close"})) << "oldest first";
  EXPECT_DOUBLE_EQ(balances().requireValue().balance("1000"), 150.0);
  EXPECT_DOUBLE_EQ(balances().requireValue().classTotal(AccountClass::revenue), 100.0) << "the close is left out";

  waitFor(repository->remove(QStringLiteral("sale")));
  drainEvents();
  EXPECT_DOUBLE_EQ(balances().requireValue().balance("1000"), 50.0);
  EXPECT_DOUBLE_EQ(balances().requireValue().classTotal(AccountClass::revenue), 0.0);
}

TEST_F(LedgerDataTest, WithoutASelectedCompanyTheJournalIsOneEmptyListAndTheMappingTheDefaults) {
  start({}, std::nullopt);
  EXPECT_EQ(journal().requireValue(), QList<JournalEntry>{});
  EXPECT_TRUE(balances().requireValue().net().isEmpty());
  EXPECT_EQ(waitFor(container->readFuture(accountMappingProvider)), AccountMapping::empty());
}

TEST_F(LedgerDataTest, PostingByTheMappingTakesTheCompanysStoredAccounts) {
  start();
  const auto build = [](const AccountMapping& map) {
    return entry("je-inv-1", {2024, 4, 1}, {dr(map.of(AccountPurpose::receivables), 120), cr("7000", 120)},
                 JournalSource::saleInvoice);
  };
  EXPECT_TRUE(waitFor(controller().postWithMapping(build)));
  drainEvents();
  EXPECT_EQ(journal().requireValue().at(0).lines.at(0).account, "1200") << "no row: the default";

  const AccountMapping mapping = AccountMapping().set(AccountPurpose::receivables, QStringLiteral("1210"));
  waitFor(container->read(accountMappingRepositoryProvider)->upsert({.companyId = kCompany, .mapping = mapping}));
  drainEvents();
  EXPECT_EQ(waitFor(container->readFuture(accountMappingProvider)), mapping);
  EXPECT_TRUE(waitFor(controller().postWithMapping(build)));
  drainEvents();
  ASSERT_EQ(journal().requireValue().size(), 1);
  EXPECT_EQ(journal().requireValue().at(0).lines.at(0).account, "1210");
}

// The hosted repositories over a stand-in for the server.
class HostedLedgerTest : public LedgerDataTest {
 protected:
  void startHosted() {
    client->onSelect = [this](const RestQuery& query) {
      if (query.table() == "account_mappings") return mappingRead.future();
      return Future<Json>::value(journalRows);
    };
    start({journalRepositoryProvider.overrideWithValue(std::make_shared<SupabaseEntityRepository<JournalEntry>>(
               client, std::make_shared<JournalEntryCodec>(), StreamController<RefreshEvent>({.broadcast = true}))),
           accountMappingRepositoryProvider.overrideWithValue(
               std::make_shared<SupabaseEntityRepository<CompanyAccountMapping>>(
                   client, std::make_shared<AccountMappingCodec>(),
                   StreamController<RefreshEvent>({.broadcast = true})))});
  }

  static Json row(const char* id, const char* source, double amount) {
    return Json{{"id", id},
                {"company_id", "c1"},
                {"date", "2024-05-02"},
                {"source", source},
                {"lines", Json::array({{{"account", "1000"}, {"debit", amount}, {"credit", 0}},
                                       {{"account", "7000"}, {"debit", 0}, {"credit", amount}}})}};
  }

  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  Json journalRows = Json::array();
  Completer<Json> mappingRead;
};

TEST_F(HostedLedgerTest, ARowOfUnknownSourceMakesTheJournalAndTheBalancesAnErrorNeverAnEmptyLedger) {
  journalRows = Json::array({row("good", "saleInvoice", 100), row("odd", "bank", 40)});
  mappingRead.complete(Json::array());
  startHosted();
  ASSERT_TRUE(runEventsUntil([&] { return !journal().isLoading(); }));
  // The journal keeps the empty list of the moment before the company was
  // selected, as a reload does; what it shows is the error.
  EXPECT_TRUE(
      journal().when([](const auto&) { return false; }, [](const auto&) { return true; }, [] { return false; }));
  ASSERT_FALSE(balances().isLoading());
  ASSERT_TRUE(balances().hasError());
  EXPECT_FALSE(balances().hasValue());
  EXPECT_TRUE(balances().errorText().contains("unknown source \"bank\"")) << balances().errorText().toStdString();

  // The next read that succeeds brings the balances back.
  journalRows[1]["source"] = "vatReturn";
  client->change(QStringLiteral("journal_entries"));
  ASSERT_TRUE(runEventsUntil([&] { return balances().hasValue() && !balances().hasError(); }));
  EXPECT_DOUBLE_EQ(balances().requireValue().balance("1000"), 140.0);
}

TEST_F(HostedLedgerTest, AFailedWriteLeavesTheControllerInItsErrorState) {
  mappingRead.complete(Json::array());
  startHosted();
  client->onUpsert = [](const QString&, const Json&) {
    return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is away")));
  };
  const JournalEntry manual = entry("m1", {2024, 5, 3}, {dr("1000", 10), cr("7000", 10)});
  EXPECT_FALSE(waitFor(controller().post(manual)));
  EXPECT_EQ(controllerState().errorText(), "the server is away");

  client->onUpsert = [](const QString&, const Json&) { return Future<void>::value(); };
  EXPECT_TRUE(waitFor(controller().post(manual)));
  EXPECT_FALSE(controllerState().hasError());
}

TEST_F(HostedLedgerTest, PostingByTheMappingWaitsForItsReadAndRefusesWhenTheReadFails) {
  struct Case {
    const char* what;
    Json mappingRows;
    bool posted;
  };
  const Json overridden = Json::array({{{"id", "c1"}, {"company_id", "c1"}, {"mapping", {{"receivables", "1210"}}}}});
  const Json unreadable = Json::array({{{"id", "c1"}, {"company_id", "c1"}, {"mapping", 5}}});
  for (const Case& c : {Case{"read", overridden, true}, Case{"unreadable", unreadable, false}}) {
    mappingRead = Completer<Json>();
    startHosted();
    Future<bool> posting = controller().postWithMapping([](const AccountMapping& map) {
      return entry("je-inv-1", {2024, 4, 1}, {dr(map.of(AccountPurpose::receivables), 120), cr("7000", 120)},
                   JournalSource::saleInvoice);
    });
    drainEvents();
    EXPECT_FALSE(posting.isCompleted()) << c.what << ": waits while the mapping loads";
    EXPECT_TRUE(controllerState().isLoading()) << c.what;

    mappingRead.complete(c.mappingRows);
    EXPECT_EQ(waitFor(posting), c.posted) << c.what;
    if (c.posted) {
      ASSERT_EQ(client->upserts.size(), 1u) << c.what;
      EXPECT_EQ(client->upserts[0]["lines"][0]["account"], "1210") << c.what;
      EXPECT_FALSE(controllerState().hasError()) << c.what;
    } else {
      EXPECT_TRUE(client->upserts.empty()) << c.what << ": nothing posted to the default accounts";
      EXPECT_TRUE(controllerState().errorText().startsWith("The account mapping could not be read"))
          << controllerState().errorText().toStdString();
      EXPECT_THROW(waitFor(container->readFuture(accountMappingProvider)), AccountMappingUnavailable) << c.what;
    }
    listening.clear();
    container.reset();
    client->upserts.clear();
  }
}

}  // namespace
}  // namespace vt
