#include "hosted_accounts.h"

#include <QTemporaryDir>
#include <future>

#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/session_store.h"
#include "platform/preferences/preferences_service.h"
#include "platform/utils/id.h"

namespace vt::test {

const SharedAccounts& accounts() {
  static const SharedAccounts made = [] {
    const auto& backend = TestBackend::get();
    auto ownerA = std::async(std::launch::async, [&] { return backend.newMember(1); });
    auto colleagueA = std::async(std::launch::async, [&] { return backend.newMember(0); });
    auto ownerB = std::async(std::launch::async, [&] { return backend.newMember(1); });
    auto ownerC = std::async(std::launch::async, [&] { return backend.newMember(0); });
    SharedAccounts shared{ownerA.get(), colleagueA.get(), ownerB.get(), ownerC.get()};
    // The colleague leaves the firm he was made with for A's.
    vts::db::Connection owner(backend.conninfo());
    owner.exec("update public.profiles set team_id = $2 where id = $1",
               {shared.colleagueA.userId, shared.ownerA.firmId});
    shared.colleagueA.firmId = shared.ownerA.firmId;
    shared.colleagueA.companies = shared.ownerA.companies;
    return shared;
  }();
  return made;
}

QString serverUrl() { return QStringLiteral("http://127.0.0.1:%1").arg(TestBackend::get().port()); }

QString serverKey() { return QString::fromLatin1(TestBackend::kApiKey); }

std::shared_ptr<HostedClient> signedIn(const Member& member) {
  static QTemporaryDir sessions;
  static int count = 0;
  const QString file = sessions.filePath(QStringLiteral("session-%1.json").arg(++count));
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

QString newCompany(HostedClient& client, const std::string& firmId) {
  const QString id = newId();
  waitFor(client.upsert("companies",
                        {{"id", id.toStdString()}, {"firm_id", firmId}, {"name", "Company " + id.toStdString()}}));
  return id;
}

bool writeUntilHeard(const std::function<Future<void>()>& write, const std::function<bool()>& heard) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    waitFor(write());
    if (runEventsUntil(heard, watchDebounce + std::chrono::milliseconds(250))) return true;
  }
  return false;
}

}  // namespace vt::test
