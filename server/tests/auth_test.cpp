#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "auth/access_token.h"
#include "auth/auth_service.h"
#include "auth/password.h"
#include "auth/sign_in_limits.h"
#include "db/connection.h"
#include "db/pool.h"
#include "api/api_error.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

Json refresh(const ApiClient& api, const std::string& token) {
  auto answer = api.post("/auth/v1/token?grant_type=refresh_token", Json{{"refresh_token", token}});
  return Json{{"status", answer.status}, {"body", answer.json()}};
}

std::string tokenSecret() {
  const auto path = TestBackend::get().serverEnvironment().at("VANTOREL_DATA_DIR") + "/jwt_secret";
  std::ifstream in(path);
  std::string secret;
  in >> secret;
  return secret;
}

}  // namespace

TEST(Auth, SignInRefreshAndSignOut) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  const Json& session = member.session;
  EXPECT_EQ(session["token_type"], "bearer");
  EXPECT_EQ(session["expires_in"], 3600);
  EXPECT_EQ(session["user"]["id"], member.userId);
  EXPECT_EQ(session["user"]["email"], member.email);
  EXPECT_GT(session["expires_at"].get<long long>(), unixNow());

  auto user = backend.api(member).get("/auth/v1/user");
  ASSERT_EQ(user.status, 200) << user.body;
  EXPECT_EQ(user.json()["id"], member.userId);
  EXPECT_TRUE(user.json()["user_metadata"].is_object());

  // A refresh token is spent by its first use.
  const auto api = backend.api();
  const std::string first = session["refresh_token"];
  auto renewed = refresh(api, first);
  ASSERT_EQ(renewed["status"], 200) << renewed.dump();
  EXPECT_EQ(renewed["body"]["user"]["id"], member.userId);
  EXPECT_NE(renewed["body"]["refresh_token"], first);
  EXPECT_EQ(refresh(api, first)["status"], 400);

  // Signing out revokes the session's refresh tokens.
  const std::string second = renewed["body"]["refresh_token"];
  auto signOut = backend.api(renewed["body"]["access_token"].get<std::string>())
                     .post("/auth/v1/logout", Json::object());
  EXPECT_EQ(signOut.status, 204) << signOut.body;
  EXPECT_EQ(refresh(api, second)["status"], 400);
}

TEST(Auth, RefusesWrongCredentialsAndBadTokens) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  for (const auto& [email, password] : std::vector<std::pair<std::string, std::string>>{
           {member.email, member.password + "x"}, {"nobody@test.vantorel", member.password}}) {
    auto answer = backend.api().post("/auth/v1/token?grant_type=password",
                                     Json{{"email", email}, {"password", password}});
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.json()["code"], "invalid_credentials");
    EXPECT_EQ(answer.json()["message"], "Invalid login credentials");
  }
  // Letter case of the address does not matter.
  EXPECT_EQ(backend.api()
                .post("/auth/v1/token?grant_type=password",
                      Json{{"email", "USER" + member.email.substr(4)}, {"password", member.password}})
                .status,
            200);

  const long long now = unixNow();
  const std::string expired = signAccessToken(
      tokenSecret(), {.userId = member.userId, .email = member.email, .issuedAt = now - 20, .expiresAt = now - 10});
  // Change the signature's first character: it carries six whole bits, unlike
  // the last one, whose low bits are padding and may decode to the same bytes.
  std::string forged = member.accessToken();
  const auto signature = forged.rfind('.') + 1;
  forged[signature] = forged[signature] == 'A' ? 'B' : 'A';
  for (const auto& [token, message] : std::vector<std::pair<std::string, std::string>>{
           {expired, "JWT expired"}, {forged, "JWT invalid"}, {"not-a-token", "JWT invalid"}}) {
    for (const char* path : {"/rest/v1/companies", "/auth/v1/user"}) {
      auto answer = backend.api(token).get(path);
      EXPECT_EQ(answer.status, 401) << path << " " << token;
      EXPECT_EQ(answer.json()["code"], "PGRST301");
      EXPECT_EQ(answer.json()["message"], message);
    }
  }
}

// The user record is read as its caller: each member gets his own and only
// his own, a token signed for an account that does not exist gets none, and
// neither a caller without a session nor the API's base role may run its read.
TEST(Auth, TheUserRecordIsTheCallersOwn) {
  auto& backend = TestBackend::get();
  const Member first = backend.newMember(0);
  const Member second = backend.newMember(0);
  for (const Member* member : {&first, &second}) {
    const auto user = backend.api(*member).get("/auth/v1/user");
    ASSERT_EQ(user.status, 200) << user.body;
    EXPECT_EQ(user.json()["id"], member->userId);
    EXPECT_EQ(user.json()["email"], member->email);
    EXPECT_FALSE(user.json().contains("password_hash"));
  }
  const long long now = unixNow();
  const std::string nobody = signAccessToken(
      tokenSecret(), {.userId = "no-such-user", .email = "nobody@test.vantorel", .issuedAt = now, .expiresAt = now + 60});
  const auto none = backend.api(nobody).get("/auth/v1/user");
  EXPECT_TRUE(none.status == 401 || none.status == 404) << none.status << " " << none.body;
  EXPECT_EQ(none.body.find(first.email), std::string::npos);

  db::Connection owner(backend.conninfo());
  for (const char* role : {"vantorel_anon", "vantorel_api"}) {
    EXPECT_FALSE(owner.exec("select has_function_privilege($1, 'access.own_user_record()', 'EXECUTE')",
                            {std::string(role)})
                     .flag(0, 0))
        << role;
  }
}

TEST(Auth, FailedSignInsElsewhereNeverLockTheOwnerOut) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_CLIENT_ADDRESS_HEADER", "X-Forwarded-For"},
                                                  {"VANTOREL_SIGN_IN_ATTEMPTS", "3"},
                                                  {"VANTOREL_SIGN_IN_DELAY_SECONDS", "600"}}));
  const Member member = backend.newMember(0);
  auto attempt = [&](const std::string& client, const std::string& password) {
    auto headers = ApiClient(server.port(), TestBackend::kApiKey).headers();
    headers.emplace_back("X-Forwarded-For", client);
    return httpRequest(server.port(), boost::beast::http::verb::post, "/auth/v1/token?grant_type=password", headers,
                       Json{{"email", member.email}, {"password", password}}.dump());
  };
  const std::string attacker = "203.0.113.66";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attempt(attacker, "guess-" + std::to_string(i)).status, 400);
  // The attacker's address has to wait, even with the right password...
  auto blocked = attempt(attacker, member.password);
  EXPECT_EQ(blocked.status, 429);
  EXPECT_EQ(blocked.json()["code"], "over_request_rate_limit");
  // ...while the owner, from his own address, signs in, again and again.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(attempt("198.51.100.23", member.password).status, 200);
  EXPECT_EQ(attempt(attacker, member.password).status, 429);
}

TEST(Auth, SignInWaitsDoubleAfterEachFailurePastTheAllowedOnes) {
  const SignInLimits limits{.attempts = 3, .firstDelaySeconds = 2, .windowSeconds = 900, .addressAttempts = 100};
  const std::vector<std::pair<int, long long>> cases = {
      {1, 0}, {2, 0}, {3, 2}, {4, 4}, {5, 8}, {11, 512}, {12, 900}, {40, 900}, {1000000, 900}};
  for (const auto& [failures, seconds] : cases) EXPECT_EQ(signInDelaySeconds(failures, limits), seconds) << failures;
}

TEST(Auth, AnUnknownAddressIsCheckedAgainstAStandInHashOfTheSameCost) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  db::Pool pool(backend.conninfo(), 1);
  std::vector<std::string> checked;
  AuthService auth(pool, "a secret of this test", AuthSettings{},
                   [&checked](const std::string& hash, const std::string& password) {
                     checked.push_back(hash);
                     return verifyPassword(hash, password);
                   });
  auto signIn = [&](const std::string& email) {
    try {
      auth.signInWithPassword(Json{{"email", email}, {"password", "not-the-password"}}, "in-process");
    } catch (const ApiError& error) {
      return error.code;
    }
    return std::string("signed in");
  };
  EXPECT_EQ(signIn(member.email), "invalid_credentials");
  EXPECT_EQ(signIn("nobody-" + member.email), "invalid_credentials");
  EXPECT_EQ(signIn("nobody-else-" + member.email), "invalid_credentials");

  // Each attempt ran one check; the unknown ones against a hash of the same
  // algorithm and parameters as the account's, made once.
  ASSERT_EQ(checked.size(), 3u);
  db::Connection database(backend.conninfo());
  const std::string stored =
      database.exec("select password_hash from auth.users where id = $1", {member.userId}).text(0, 0);
  EXPECT_EQ(checked[0], stored);
  auto parameters = [](const std::string& hash) {  // "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>"
    std::size_t end = 0;
    for (int i = 0; i < 3; ++i) end = hash.find('$', end + 1);
    return hash.substr(0, end);
  };
  EXPECT_EQ(parameters(checked[1]).rfind("$argon2id$", 0), 0u) << checked[1];
  EXPECT_EQ(parameters(checked[1]), parameters(stored));
  EXPECT_NE(checked[1], stored);
  EXPECT_EQ(checked[2], checked[1]);
}

TEST(Auth, TokenSecretIsGeneratedPrivateToTheOwner) {
  const auto path = TestBackend::get().serverEnvironment().at("VANTOREL_DATA_DIR") + "/jwt_secret";
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_GE(tokenSecret().size(), 32u);
}

}  // namespace vts::test
