#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "features/bank/data/bank_codecs.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

using Accounts = QList<BankAccount>;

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
  auto clientB = std::make_shared<HostedClient>(serverUrl(), serverKey(), sessionFolder.filePath("session.json"));
  waitFor(clientB->signInWithPassword(q(shared.colleagueA.email), q(shared.colleagueA.password)));
  const QString company = newCompany(*clientA, shared.ownerA.firmId);
  auto codec = std::make_shared<const BankAccountCodec>();
  SupabaseEntityRepository<BankAccount> listsOfA(clientA, codec, StreamController<RefreshEvent>({.broadcast = true}));
  SupabaseEntityRepository<BankAccount> writesOfB(clientB, codec, StreamController<RefreshEvent>({.broadcast = true}));

  StreamRecorder<Accounts> lists;
  const Subscription subscription = lists.listenTo(listsOfA.watch(company));
  ASSERT_TRUE(runEventsUntil([&] { return !lists.values.empty(); }));
  EXPECT_TRUE(lists.values.back().isEmpty());
  auto latest = [&] { return lists.values.empty() ? Accounts() : lists.values.back(); };

  const BankAccount till{.id = newId(), .companyId = company, .name = "Arka", .isCash = true, .ledgerAccount = "1000"};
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

  const BankAccount renamed = [&] {
    BankAccount changed = account;
    changed.name = "Llogaria e pagave";
    return changed;
  }();
  waitFor(writesOfB.upsert(renamed));
  EXPECT_TRUE(runEventsUntil([&] { return latest().contains(renamed); }, liveListDeadline));

  waitFor(writesOfB.remove(account.id));
  EXPECT_TRUE(runEventsUntil([&] { return !hasId(latest(), account.id); }, liveListDeadline));
  EXPECT_EQ(latest(), Accounts{till});
  EXPECT_EQ(lists.errors, std::vector<QString>());
}

}  // namespace
}  // namespace vt::test
