/*
 * Checks that a live list of bank accounts follows what other clients write to the same company's
 * table. Each client gets a repository of its own, watch() feeds a StreamRecorder, and the tests
 * compare the last recorded list with the expected rows. A write repeated until it is heard comes
 * first, because a change sent before the listening channel has joined could go unheard; the later
 * writes are sent once and waited for with a deadline. The first test follows single writes in
 * turn, the second lets two clients write at once.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

#include "features/bank/data/bank_codecs.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

using Accounts = QList<BankAccount>;

// Looks at the id alone, so a row still listed with older contents counts as present. The deletion
// check needs this, since contains() compares whole accounts.
bool hasId(const Accounts& accounts, const QString& id) {
  return std::any_of(accounts.begin(), accounts.end(), [&](const BankAccount& a) { return a.id == id; });
}

// Lists come in no particular order.
Accounts byId(Accounts accounts) {
  std::sort(accounts.begin(), accounts.end(), [](const BankAccount& a, const BankAccount& b) { return a.id < b.id; });
  return accounts;
}

TEST(LiveLists, AnotherUsersWritesReachTheListWithinTheDebounce) {
  const auto& shared = accounts();
  auto clientA = signedIn(shared.ownerA);
  // B signs in with his password, as on the sign-in screen.
  QTemporaryDir sessionFolder;
  // The session file lies in a temporary folder declared before the client, so the folder outlives
  // this handle to it.
  auto clientB = std::make_shared<HostedClient>(serverUrl(), serverKey(), sessionFolder.filePath("session.json"));
  waitFor(clientB->signInWithPassword(q(shared.colleagueA.email), q(shared.colleagueA.password)));
  const QString company = newCompany(*clientA, shared.ownerA.firmId);
  auto codec = std::make_shared<const BankAccountCodec>();
  SupabaseEntityRepository<BankAccount> listsOfA(clientA, codec, StreamController<RefreshEvent>({.broadcast = true}));
  SupabaseEntityRepository<BankAccount> writesOfB(clientB, codec, StreamController<RefreshEvent>({.broadcast = true}));

  StreamRecorder<Accounts> lists;
  const Subscription subscription = lists.listenTo(listsOfA.watch(company));
  ASSERT_TRUE(runEventsUntil([&] { return !lists.values.empty(); }));
  // The company was made a moment ago, so the first delivery has to be an empty list.
  EXPECT_TRUE(lists.values.back().isEmpty());
  auto latest = [&] { return lists.values.empty() ? Accounts() : lists.values.back(); };

  const BankAccount till{.id = newId(), .companyId = company, .name = "Arka", .isCash = true, .ledgerAccount = "1000"};
  // The till keeps one id, so repeating the upsert rewrites its row and adds no second one. Once A
  // has heard it, A's channel is known to work, and the writes below need no repeating.
  ASSERT_TRUE(writeUntilHeard([&] { return writesOfB.upsert(till); }, [&] { return latest().contains(till); }));

  const BankAccount account{.id = newId(),
                            .companyId = company,
                            .name = "Llogaria kryesore",
                            .bankName = "ProCredit Bank",
                            .iban = "XK051212012345678906",
                            .openingBalance = 1250.75};
  waitFor(writesOfB.upsert(account));
  EXPECT_TRUE(runEventsUntil([&] { return latest().contains(account); }, liveListDeadline));
  EXPECT_EQ(byId(latest()), byId({till, account}));

  // Same id as account and a new name, so the upsert replaces the row. The old version in the list
  // does not satisfy contains(renamed).
  const BankAccount renamed = [&] {
    BankAccount changed = account;
    changed.name = "Llogaria e pagave";
    return changed;
  }();
  waitFor(writesOfB.upsert(renamed));
  EXPECT_TRUE(runEventsUntil([&] { return latest().contains(renamed); }, liveListDeadline));

  waitFor(writesOfB.remove(account.id));
  EXPECT_TRUE(runEventsUntil([&] { return !hasId(latest(), account.id); }, liveListDeadline));
  // With the account gone the till is the one row left, so the order of the list does not matter
  // here.
  EXPECT_EQ(latest(), Accounts{till});
  EXPECT_EQ(lists.errors, std::vector<QString>());
}

// Both members of a firm write the same company's table at once (new rows,
// renames of each other's rows, deletions); each one's live list ends as the
// table is, and so does the list of a third client of the firm that only
// listens (it never reads after writes of its own). Another firm's list over
// its own company and the first one hears none of it.
TEST(LiveLists, ListsOfClientsWritingAtOnceEndAsTheTable) {
  const auto& shared = accounts();
  auto clientA = signedIn(shared.ownerA);
  auto clientB = signedIn(shared.colleagueA);
  auto listener = signedIn(shared.ownerA);
  auto outsider = signedIn(shared.ownerB);
  const QString company = newCompany(*clientA, shared.ownerA.firmId);
  const QString outsiderCompany = newCompany(*outsider, shared.ownerB.firmId);
  auto codec = std::make_shared<const BankAccountCodec>();
  SupabaseEntityRepository<BankAccount> repositoryA(clientA, codec, StreamController<RefreshEvent>({.broadcast = true}));
  SupabaseEntityRepository<BankAccount> repositoryB(clientB, codec, StreamController<RefreshEvent>({.broadcast = true}));
  SupabaseEntityRepository<BankAccount> repositoryListener(listener, codec,
                                                           StreamController<RefreshEvent>({.broadcast = true}));
  SupabaseEntityRepository<BankAccount> repositoryOutsider(outsider, codec,
                                                           StreamController<RefreshEvent>({.broadcast = true}));

  StreamRecorder<Accounts> listA;
  StreamRecorder<Accounts> listB;
  StreamRecorder<Accounts> listListener;
  StreamRecorder<Accounts> listOutsider;
  const Subscription a = listA.listenTo(repositoryA.watch(company));
  const Subscription b = listB.listenTo(repositoryB.watch(company));
  const Subscription l = listListener.listenTo(repositoryListener.watch(company));
  // The outsider asks for the first company too, so its list stays free of those rows only if the
  // server withholds them from another firm.
  const Subscription o = listOutsider.listenTo(repositoryOutsider.watchMany({outsiderCompany, company}));
  auto latest = [](const StreamRecorder<Accounts>& list) { return list.values.empty() ? Accounts() : list.values.back(); };
  auto account = [&](const QString& name) {
    return BankAccount{.id = newId(), .companyId = company, .name = name, .iban = "XK051212012345678906"};
  };

  // Once each list has heard a change, its channel is joined.
  const BankAccount probeA = account("A");
  const BankAccount probeB = account("B");
  ASSERT_TRUE(writeUntilHeard([&] { return repositoryA.upsert(probeA); }, [&] { return latest(listB).contains(probeA); }));
  // The condition takes in both A and the listener, so this one probe shows that both channels
  // have joined.
  ASSERT_TRUE(writeUntilHeard([&] { return repositoryB.upsert(probeB); },
                              [&] { return latest(listA).contains(probeB) && latest(listListener).contains(probeB); }));
  const BankAccount outsiderProbe{.id = newId(), .companyId = outsiderCompany, .name = "C"};
  ASSERT_TRUE(writeUntilHeard([&] { return repositoryOutsider.upsert(outsiderProbe); },
                              [&] { return latest(listOutsider).contains(outsiderProbe); }));
  // Counted after the outsider's own probe was heard. A higher count at the end would mean that
  // writes to the first company caused a delivery to the outsider.
  const std::size_t outsiderDeliveries = listOutsider.values.size();

  std::vector<BankAccount> ofA;
  std::vector<BankAccount> ofB;
  std::vector<Future<void>> writes;
  for (int i = 0; i < 10; ++i) {
    ofA.push_back(account(QStringLiteral("A %1").arg(i)));
    ofB.push_back(account(QStringLiteral("B %1").arg(i)));
    writes.push_back(repositoryA.upsert(ofA.back()));
    writes.push_back(repositoryB.upsert(ofB.back()));
  }
  // The second round changes rows of the first, so these inserts must be finished before it
  // starts.
  for (auto& write : writes) waitFor(write);
  writes.clear();
  for (int i = 0; i < 10; ++i) {
    // The clients swap rows: A renames those B made, while B removes or changes those A made. No
    // row is written by both in this round, so the final table does not depend on which write
    // arrives first.
    BankAccount byA = ofB[static_cast<std::size_t>(i)];
    byA.name = QStringLiteral("renamed by A %1").arg(i);
    BankAccount byB = ofA[static_cast<std::size_t>(i)];
    byB.openingBalance = i;
    writes.push_back(repositoryA.upsert(byA));
    if (i < 3)
      writes.push_back(repositoryB.remove(byB.id));
    else
      writes.push_back(repositoryB.upsert(byB));
  }
  writes.push_back(repositoryA.remove(probeB.id));
  for (auto& write : writes) waitFor(write);

  RestQuery query(codec->table());
  query.eq(QStringLiteral("company_id"), company);
  Future<JsonText> read = clientA->select(query);
  const Accounts table = byId(entitiesOf(*codec, waitFor(read), codec->table()));
  // Two probes and twenty new rows make 22; B removed three of A's rows and A removed B's probe,
  // which leaves 18. The count also keeps the lists from being compared with a table that missed
  // some writes.
  ASSERT_EQ(table.size(), 18);
  // Convergence, not speed, is what this checks: a loaded machine (the whole
  // suite beside the server's tests) may take several debounce rounds.
  EXPECT_TRUE(runEventsUntil(
      [&] { return latest(listA) == table && latest(listB) == table && latest(listListener) == table; },
      std::chrono::seconds(30)));
  // These repeat the condition of the wait, so that a failure names the list that differs and
  // prints its rows.
  EXPECT_EQ(latest(listA), table);
  EXPECT_EQ(latest(listB), table);
  EXPECT_EQ(latest(listListener), table);
  EXPECT_EQ(listOutsider.values.size(), outsiderDeliveries);
  EXPECT_EQ(latest(listOutsider), Accounts{outsiderProbe});
  EXPECT_EQ(listA.errors, std::vector<QString>());
  EXPECT_EQ(listB.errors, std::vector<QString>());
  EXPECT_EQ(listListener.errors, std::vector<QString>());
}

}  // namespace
}  // namespace vt::test
