/*
 * Sets up members, signed-in clients and provider containers for the integration tests on top of
 * TestBackend. The shared accounts are made once per run and are handed out read-only; signedIn
 * turns a member into a client by way of a stored session file. memberOverrides and readyToSell
 * then bring the app's providers to the point where a sale can be made, and writeUntilHeard helps
 * tests that wait for realtime changes.
 */
#include "hosted_accounts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <future>

#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/session_store.h"
#include "platform/preferences/preferences_service.h"
#include "platform/utils/id.h"

namespace vt::test {

// The static is filled on the first call and shared from then on. If making a member throws, get()
// passes the error on, the static stays unset and the next call starts over.
const SharedAccounts& accounts() {
  static const SharedAccounts made = [] {
    const auto& backend = TestBackend::get();
    // The four members are made in parallel, and the get() calls below wait for them. The argument
    // is the number of companies: one each for the owners of A and B, none for the other two.
    auto ownerA = std::async(std::launch::async, [&] { return backend.newMember(1); });
    auto colleagueA = std::async(std::launch::async, [&] { return backend.newMember(0); });
    auto ownerB = std::async(std::launch::async, [&] { return backend.newMember(1); });
    auto ownerC = std::async(std::launch::async, [&] { return backend.newMember(0); });
    SharedAccounts shared{ownerA.get(), colleagueA.get(), ownerB.get(), ownerC.get()};
    // The colleague leaves the firm he was made with for A's.
    vts::db::Connection owner(backend.conninfo());
    owner.exec("update public.profiles set team_id = $2 where id = $1",
               {shared.colleagueA.userId, shared.ownerA.firmId});
    // The database row has moved, so the copy held here must follow, or tests would act with the
    // colleague's old firm.
    shared.colleagueA.firmId = shared.ownerA.firmId;
    shared.colleagueA.companies = shared.ownerA.companies;
    return shared;
  }();
  return made;
}

QString serverUrl() { return QStringLiteral("http://127.0.0.1:%1").arg(TestBackend::get().port()); }

QString serverKey() { return QString::fromLatin1(TestBackend::kApiKey); }

std::shared_ptr<HostedClient> signedIn(const Member& member) {
  // The directory lasts until the program ends, because clients may go on using their files. The
  // counter gives each client a file of its own, session-1.json, session-2.json and so on, so two
  // clients of one member do not share a stored session.
  static QTemporaryDir sessions;
  static int count = 0;
  const QString file = sessions.filePath(QStringLiteral("session-%1.json").arg(++count));
  // The session must be on disk before the client is built, which takes it up from that file. The
  // check below turns a session that was not accepted into a clear error here instead of refused
  // calls later.
  SessionStore(file).save(Session::fromJson(member.session));
  auto client = std::make_shared<HostedClient>(serverUrl(), serverKey(), file);
  if (!client->currentSession()) throw std::runtime_error("the stored session was not taken up");
  return client;
}

std::vector<Override> memberOverrides(const Member& member, std::shared_ptr<HostedClient> client,
                                      std::shared_ptr<PreferencesStore> preferences) {
  std::vector<Override> overrides;
  overrides.push_back(backendProvider.overrideWithValue(Backend::supabase));
  overrides.push_back(supabaseClientProvider.overrideWithValue(std::move(client)));
  overrides.push_back(sharedPreferencesProvider.overrideWithValue(std::move(preferences)));
  overrides.push_back(currentUserProvider.overrideWithValue(std::optional<AppUser>(
      AppUser{.id = q(member.userId), .email = q(member.email), .teamId = q(member.firmId)})));
  return overrides;
}

// Starts the streams a sale reads, selects the company and waits for the lists to load. The caller
// should keep the returned subscriptions for as long as it sells, since dropping them ends the
// listening.
std::vector<Subscription> readyToSell(ProviderContainer& container, const QString& companyId) {
  std::vector<Subscription> listening;
  listening.push_back(container.listen(companiesStreamProvider, {}));
  listening.push_back(container.listen(invoicesStreamProvider, {}));
  listening.push_back(container.listen(journalStreamProvider, {}));
  listening.push_back(container.listen(partnersStreamProvider, {}));
  listening.push_back(container.listen(itemsStreamProvider, {}));
  listening.push_back(container.listen(accountMappingProvider, {}));
  listening.push_back(container.listen(invoicesControllerProvider, {}));
  // EXPECT instead of ASSERT, because GoogleTest's ASSERT macros return without a value and this
  // function returns one. After a timeout it therefore records the failure and carries on.
  EXPECT_TRUE(runEventsUntil([&] {
    const auto* companies = container.read(companiesStreamProvider).valueOrNull();
    return companies && !companies->isEmpty();
  }, std::chrono::seconds(20)));
  waitFor(container.notifier(selectedCompanyIdProvider).select(companyId));
  // A sale is numbered and posted over the company's lists.
  EXPECT_TRUE(runEventsUntil([&] {
    return container.read(invoicesStreamProvider).hasValue() && container.read(journalStreamProvider).hasValue() &&
           container.read(partnersStreamProvider).hasValue() && container.read(itemsStreamProvider).hasValue();
  }, std::chrono::seconds(20)));
  return listening;
}

// Written through the given client, so its user must be allowed to add companies to that firm. The
// name contains the new id and so differs for each company.
QString newCompany(HostedClient& client, const std::string& firmId) {
  const QString id = newId();
  waitFor(client.upsert("companies",
                        {{"id", id.toStdString()}, {"firm_id", firmId}, {"name", "Company " + id.toStdString()}}));
  return id;
}

// A change made before the realtime subscription is up may never be announced, so the write is
// made again in each round until heard() holds. The write must therefore bear repeating, as an
// upsert or update does. It returns false once a minute has passed.
bool writeUntilHeard(const std::function<Future<void>()>& write, const std::function<bool()>& heard) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    waitFor(write());
    // Each round waits a little longer than the debounce of the watched lists, so a change that
    // did arrive has time to show before the next write.
    if (runEventsUntil(heard, watchDebounce + std::chrono::milliseconds(250))) return true;
  }
  return false;
}

}  // namespace vt::test
