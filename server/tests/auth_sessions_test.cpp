#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "auth/session_cache.h"
#include "auth/session_listener.h"
#include "db/connection.h"
#include "support/realtime_client.h"
#include "support/eventually.h"
#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

constexpr const char* kEnded = "JWT expired: the session has ended";


HttpAnswer putUser(const std::string& accessToken, const Json& body) {
  const auto& backend = TestBackend::get();
  return httpRequest(backend.port(), http::verb::put, "/auth/v1/user", backend.api(accessToken).headers(),
                     body.dump());
}

int refreshStatus(const Json& session) {
  return TestBackend::get()
      .api()
      .post("/auth/v1/token?grant_type=refresh_token", Json{{"refresh_token", session.at("refresh_token")}})
      .status;
}

std::string tokenOf(const Json& session) { return session.at("access_token").get<std::string>(); }

void expectEnded(const HttpAnswer& answer, const std::string& what) {
  EXPECT_EQ(answer.status, 401) << what << ": " << answer.body;
  if (answer.status == 401 && !answer.body.empty()) {
    const Json body = answer.json();  // server functions answer {"error": ...}
    EXPECT_EQ(body.contains("error") ? body["error"] : body["message"], kEnded) << what;
  }
}

std::vector<std::string> liveSessions(const std::string& userId) {
  db::Connection database(TestBackend::get().conninfo());
  auto rows = database.exec("select id from auth.sessions where user_id = $1 and ended_at is null", {userId});
  std::vector<std::string> ids;
  for (int i = 0; i < rows.rows(); ++i) ids.push_back(rows.text(i, 0));
  return ids;
}

}  // namespace

TEST(AuthSessions, ATokenOfASignedOutSessionIsRefusedEverywhere) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  const std::string token = member.accessToken();
  ASSERT_EQ(backend.api(token).get("/rest/v1/companies").status, 200);
  ASSERT_EQ(backend.api(token).post("/auth/v1/logout", Json::object()).status, 204);

  expectEnded(backend.api(token).get("/rest/v1/companies"), "read");
  expectEnded(backend.api(token).upsert("partners", Json{{"id", member.userId + "-p"}, {"company_id", member.companies[0]}}),
              "insert");
  expectEnded(backend.api(token).get("/auth/v1/user"), "user");
  expectEnded(putUser(token, Json{{"password", "chosen-by-a-thief"}}), "new password");
  expectEnded(backend.api(token).post("/functions/v1/delete-account", Json()), "function");
  EXPECT_EQ(refreshStatus(member.session), 400);
  EXPECT_EQ(backend.api().post("/auth/v1/token?grant_type=password",
                               Json{{"email", member.email}, {"password", "chosen-by-a-thief"}})
                .status,
            400);
  EXPECT_EQ(backend.signIn(member.email, member.password)["user"]["id"], member.userId);

  // The realtime socket refuses it too.
  RealtimeClient socket(backend.port(), TestBackend::kApiKey);
  socket.send({{"type", "access_token"}, {"token", token}});
  auto refused = socket.receive();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->at("type"), "error");
  EXPECT_EQ(refused->at("message"), kEnded);
}

// A socket that joined while its session was alive hears nothing more once
// the session has ended.
TEST(AuthSessions, AnOpenRealtimeSocketStopsReceivingWhenItsSessionEnds) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  const std::string company = member.companies[0];
  RealtimeClient socket(backend.port(), TestBackend::kApiKey);
  socket.send({{"type", "access_token"}, {"token", member.accessToken()}});
  socket.send({{"type", "join"},
               {"channel", "partners"},
               {"listeners", Json::array({Json{{"id", 1}, {"table", "partners"}, {"filter", "company_id=eq." + company}}})}});
  ASSERT_TRUE(socket.receive().has_value());
  const ApiClient other = backend.api(tokenOf(backend.signIn(member.email, member.password)));
  ASSERT_EQ(other.upsert("partners", Json{{"id", company + "-before"}, {"company_id", company}}).status, 201);
  auto before = socket.receive();
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(before->at("id"), company + "-before");

  ASSERT_EQ(backend.api(member).post("/auth/v1/logout", Json::object()).status, 204);
  ASSERT_EQ(other.upsert("partners", Json{{"id", company + "-after"}, {"company_id", company}}).status, 201);
  EXPECT_FALSE(socket.receive(std::chrono::milliseconds(800)).has_value());
}

TEST(AuthSessions, AnotherServerInstanceRefusesAnEndedSession) {
  auto& backend = TestBackend::get();
  ServerProcess other(backend.serverEnvironment());
  const Member member = backend.newMember(0);
  const ApiClient elsewhere(other.port(), TestBackend::kApiKey, member.accessToken());
  ASSERT_EQ(elsewhere.get("/rest/v1/companies").status, 200);
  ASSERT_EQ(backend.api(member).post("/auth/v1/logout", Json::object()).status, 204);
  EXPECT_TRUE(eventually([&] { return elsewhere.get("/rest/v1/companies").status == 401; }));
}

TEST(AuthSessions, ANewPasswordEndsEveryOtherSession) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  const Json earlier = member.session;
  const Json current = backend.signIn(member.email, member.password);
  ASSERT_EQ(backend.api(tokenOf(earlier)).get("/rest/v1/companies").status, 200);

  auto changed = putUser(tokenOf(current), Json{{"password", "a-new-password"}});
  ASSERT_EQ(changed.status, 200) << changed.body;
  expectEnded(backend.api(tokenOf(earlier)).get("/rest/v1/companies"), "earlier session");
  EXPECT_EQ(refreshStatus(earlier), 400);
  EXPECT_EQ(backend.api(tokenOf(current)).get("/rest/v1/companies").status, 200);
  EXPECT_EQ(refreshStatus(current), 200);
}

TEST(AuthSessions, DeletingTheAccountEndsItsTokens) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  const std::string token = member.accessToken();
  const auto upload = [&](const std::string& path) {
    auto headers = backend.api(token).headers();
    headers.emplace_back("Content-Type", "application/pdf");
    return httpRequest(backend.port(), http::verb::post, "/storage/v1/object/applications/" + path, headers,
                       "%PDF-1.7 certificate");
  };
  ASSERT_EQ(upload(member.firmId + "/before.pdf").status, 200);
  ASSERT_EQ(backend.api(token).post("/functions/v1/delete-account", Json()).status, 200);

  // Without a profile his folder would be the one named by his user id.
  expectEnded(upload(member.userId + "/after.pdf"), "upload");
  expectEnded(backend.api(token).get("/rest/v1/companies"), "read");
  EXPECT_EQ(refreshStatus(member.session), 400);
}

TEST(AuthSessions, ANewPasswordNeedsARecentSignIn) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  db::Connection database(backend.conninfo());
  database.exec("update auth.sessions set authenticated_at = now() - interval '11 minutes' where user_id = $1",
                {member.userId});

  // A token found on a shared computer cannot lock the owner out...
  auto refused = putUser(member.accessToken(), Json{{"password", "chosen-by-a-thief"}});
  EXPECT_EQ(refused.status, 401) << refused.body;
  EXPECT_EQ(refused.json()["code"], "reauthentication_needed");
  // ...nor after renewing it, which proves nothing about who holds it.
  auto renewed = backend.api().post("/auth/v1/token?grant_type=refresh_token",
                                    Json{{"refresh_token", member.session.at("refresh_token")}});
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  EXPECT_EQ(putUser(tokenOf(renewed.json()), Json{{"password", "chosen-by-a-thief"}}).json()["code"],
            "reauthentication_needed");
  // Other details need no new sign-in.
  EXPECT_EQ(putUser(tokenOf(renewed.json()), Json{{"data", {{"phone", "044 000 000"}}}}).status, 200);
  EXPECT_EQ(backend.signIn(member.email, member.password)["user"]["id"], member.userId);

  const Json fresh = backend.signIn(member.email, member.password);
  EXPECT_EQ(putUser(tokenOf(fresh), Json{{"password", "a-new-password"}}).status, 200);
  EXPECT_EQ(backend.signIn(member.email, "a-new-password")["user"]["id"], member.userId);
}

TEST(AuthSessions, TheEndOfASessionIsAnnouncedToEveryListener) {
  auto& backend = TestBackend::get();
  // Kept far longer than the server keeps it: only the announcement can tell
  // this cache that a session has ended.
  SessionCache cache(std::chrono::hours(1));
  SessionListener listener(backend.conninfo(), cache);
  listener.start();

  // Ended by signing out...
  const Member signedOut = backend.newMember(0);
  const auto first = liveSessions(signedOut.userId);
  ASSERT_EQ(first.size(), 1u);
  cache.remember(first[0], true);
  ASSERT_EQ(backend.api(signedOut).post("/auth/v1/logout", Json::object()).status, 204);
  EXPECT_TRUE(eventually([&] { return cache.alive(first[0]) == false; }));

  // ...or gone with its account, however the account was removed.
  const Member removed = backend.newMember(0);
  const auto second = liveSessions(removed.userId);
  ASSERT_EQ(second.size(), 1u);
  cache.remember(second[0], true);
  db::Connection(backend.conninfo()).exec("delete from auth.users where id = $1", {removed.userId});
  EXPECT_TRUE(eventually([&] { return cache.alive(second[0]) == false; }));
  listener.stop();
}

}  // namespace vts::test
