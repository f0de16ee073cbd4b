#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "auth/access_token.h"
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
    auto answer = backend.api(token).get("/rest/v1/companies");
    EXPECT_EQ(answer.status, 401) << token;
    EXPECT_EQ(answer.json()["code"], "PGRST301");
    EXPECT_EQ(answer.json()["message"], message);
  }
}

TEST(Auth, LimitsSignInAttemptsPerAccount) {
  auto& backend = TestBackend::get();
  auto environment = backend.serverEnvironment();
  environment["VANTOREL_SIGN_IN_ATTEMPTS"] = "3";
  ServerProcess server(environment);
  const ApiClient api(server.port(), TestBackend::kApiKey);
  const Member member = backend.newMember(0);
  const Member other = backend.newMember(0);
  auto attempt = [&](const Member& who, const std::string& password) {
    return api.post("/auth/v1/token?grant_type=password", Json{{"email", who.email}, {"password", password}}).status;
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attempt(member, "wrong"), 400);
  EXPECT_EQ(attempt(member, member.password), 429);
  EXPECT_EQ(attempt(other, other.password), 200);
}

TEST(Auth, TokenSecretIsGeneratedPrivateToTheOwner) {
  const auto path = TestBackend::get().serverEnvironment().at("VANTOREL_DATA_DIR") + "/jwt_secret";
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_GE(tokenSecret().size(), 32u);
}

}  // namespace vts::test
