#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

std::atomic<int> counter{0};

std::string newAddress() { return "flow" + std::to_string(++counter) + "@test.vantorel"; }

struct Mailed {
  std::string subject;
  std::string body;
};

std::vector<Mailed> mails(const std::string& to, const std::string& kind) {
  db::Connection owner(TestBackend::get().conninfo());
  auto result = owner.exec(
      "select subject, body from public.mail_outbox where recipient = $1 and kind = $2 order by id", {to, kind});
  std::vector<Mailed> out;
  for (int i = 0; i < result.rows(); ++i) out.push_back({result.text(i, 0), result.text(i, 1)});
  return out;
}

std::string lastCode(const std::string& to) {
  auto sent = mails(to, "signup_code");
  if (sent.empty()) return {};
  std::smatch match;
  return std::regex_search(sent.back().body, match, std::regex("(\\d{6})")) ? match[1].str() : "";
}

std::string lastLink(const std::string& to, const std::string& kind) {
  auto sent = mails(to, kind);
  if (sent.empty()) return {};
  std::smatch match;
  return std::regex_search(sent.back().body, match, std::regex("(https?://\\S+)")) ? match[1].str() : "";
}

// The path and query of a link, to be opened on a test server.
std::string targetOf(const std::string& link) { return link.substr(link.find('/', link.find("//") + 2)); }

// The value of `key` in a URL's fragment.
std::string fragmentValue(const std::string& url, const std::string& key) {
  std::smatch match;
  return std::regex_search(url, match, std::regex("[#&]" + key + "=([^&]*)")) ? match[1].str() : "";
}

class Flows {
 public:
  // `forwardedFor`: the client address a proxy would report (servers started
  // with VANTOREL_CLIENT_ADDRESS_HEADER=X-Forwarded-For read it).
  explicit Flows(std::uint16_t port, std::string forwardedFor = {})
      : port_(port), api_(port, TestBackend::kApiKey), forwardedFor_(std::move(forwardedFor)) {}

  HttpAnswer post(const std::string& target, const Json& body) const {
    auto headers = api_.headers();
    if (!forwardedFor_.empty()) headers.emplace_back("X-Forwarded-For", forwardedFor_);
    return httpRequest(port(), http::verb::post, target, headers, body.dump());
  }
  HttpAnswer signUp(const std::string& email, const std::string& password, const std::string& name = "Ana") const {
    return post("/auth/v1/signup", Json{{"email", email}, {"password", password}, {"data", {{"name", name}}}});
  }
  HttpAnswer signIn(const std::string& email, const std::string& password) const {
    return post("/auth/v1/token?grant_type=password", Json{{"email", email}, {"password", password}});
  }
  HttpAnswer verifyCode(const std::string& email, const std::string& code) const {
    return post("/auth/v1/verify", Json{{"type", "signup"}, {"email", email}, {"token", code}});
  }
  HttpAnswer resend(const std::string& email) const {
    return post("/auth/v1/resend", Json{{"type", "signup"}, {"email", email}});
  }
  HttpAnswer updateUser(const std::string& accessToken, const Json& body) const {
    ApiClient signedIn(port(), TestBackend::kApiKey, accessToken);
    return httpRequest(port(), http::verb::put, "/auth/v1/user", signedIn.headers(), body.dump());
  }
  std::uint16_t port() const { return port_; }

  // A confirmed account made through sign-up; returns its session.
  Json confirmedAccount(const std::string& email, const std::string& password) const {
    EXPECT_EQ(signUp(email, password).status, 200);
    auto verified = verifyCode(email, lastCode(email));
    EXPECT_EQ(verified.status, 200) << verified.body;
    return verified.json();
  }

 private:
  std::uint16_t port_;
  ApiClient api_;
  std::string forwardedFor_;
};

void expectFailure(const HttpAnswer& answer, int status, const std::string& code, const std::string& words) {
  EXPECT_EQ(answer.status, status) << answer.body;
  if (answer.body.empty()) return;
  EXPECT_EQ(answer.json()["code"], code) << answer.body;
  EXPECT_NE(answer.json()["message"].get<std::string>().find(words), std::string::npos) << answer.body;
}

}  // namespace

TEST(AuthFlows, SignUpConfirmedByTheMailedCodeSignsIn) {
  auto& backend = TestBackend::get();
  const Flows flows = Flows(backend.port());
  const std::string email = newAddress();

  auto signedUp = flows.signUp("  " + email + " ", "long-enough-1", "Ana Berisha");
  ASSERT_EQ(signedUp.status, 200) << signedUp.body;
  const Json user = signedUp.json()["user"];
  EXPECT_TRUE(signedUp.json()["session"].is_null());
  EXPECT_EQ(user["email"], email);
  EXPECT_EQ(user["user_metadata"]["name"], "Ana Berisha");
  EXPECT_EQ(user["identities"].size(), 1u);
  EXPECT_TRUE(user["email_confirmed_at"].is_null());

  // The profile and a firm of his own exist from the start.
  db::Connection owner(backend.conninfo());
  auto profile = owner.exec(
      "select p.name, p.email, p.team_id, p.role, f.id is not null from public.profiles p"
      " left join public.firms f on f.id = p.team_id where p.id = $1",
      {user["id"].get<std::string>()});
  ASSERT_EQ(profile.rows(), 1);
  EXPECT_EQ(profile.text(0, 0), "Ana Berisha");
  EXPECT_EQ(profile.text(0, 1), email);
  EXPECT_EQ(profile.text(0, 2), user["id"]);
  EXPECT_EQ(profile.text(0, 3), "accountant");
  EXPECT_TRUE(profile.flag(0, 4));

  expectFailure(flows.signIn(email, "long-enough-1"), 400, "email_not_confirmed", "not confirmed");
  // The code is kept hashed only.
  const std::string code = lastCode(email);
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(owner.exec("select 1 from auth.one_time_tokens where token_hash like '%' || $1 || '%'", {code}).rows(), 0);

  auto verified = flows.verifyCode(email, code);
  ASSERT_EQ(verified.status, 200) << verified.body;
  EXPECT_EQ(verified.json()["user"]["id"], user["id"]);
  EXPECT_FALSE(verified.json()["user"]["email_confirmed_at"].is_null());
  EXPECT_EQ(flows.signIn(email, "long-enough-1").status, 200);
  // A spent code does not work twice.
  expectFailure(flows.verifyCode(email, code), 403, "otp_invalid", "token");

  // Signing up again with a registered address: a user without identities,
  // no session, and no mail.
  auto again = flows.signUp(email, "another-password");
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.json()["user"]["identities"], Json::array());
  EXPECT_NE(again.json()["user"]["id"], user["id"]);
  EXPECT_EQ(mails(email, "signup_code").size(), 1u);
  EXPECT_EQ(flows.signIn(email, "another-password").status, 400);
}

TEST(AuthFlows, RefusesBadSignUpInput) {
  const Flows flows = Flows(TestBackend::get().port());
  expectFailure(flows.signUp(newAddress(), "short"), 422, "weak_password", "assword");
  expectFailure(flows.signUp("not-an-address", "long-enough-1"), 400, "validation_failed", "email");
  expectFailure(flows.post("/auth/v1/signup", Json{{"email", newAddress()}}), 400, "validation_failed", "password");
}

TEST(AuthFlows, FiveWrongCodesLockTheCodeUntilANewOneIsSent) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_RESEND_SECONDS", "0"}}));
  const Flows flows = Flows(server.port());
  const std::string email = newAddress();
  ASSERT_EQ(flows.signUp(email, "long-enough-1").status, 200);
  const std::string first = lastCode(email);
  const std::string wrong = first == "000000" ? "000001" : "000000";

  for (int i = 0; i < 5; ++i) expectFailure(flows.verifyCode(email, wrong), 403, "otp_invalid", "token");
  expectFailure(flows.verifyCode(email, first), 403, "otp_expired", "expired");

  ASSERT_EQ(flows.resend(email).status, 200);
  ASSERT_EQ(mails(email, "signup_code").size(), 2u);
  const std::string second = lastCode(email);
  if (second != first) expectFailure(flows.verifyCode(email, first), 403, "otp_invalid", "token");
  EXPECT_EQ(flows.verifyCode(email, second).status, 200);

  // Confirmed accounts and unknown addresses get no code, and the answer does not tell.
  EXPECT_EQ(flows.resend(email).status, 200);
  EXPECT_EQ(flows.resend(newAddress()).status, 200);
  EXPECT_EQ(mails(email, "signup_code").size(), 2u);
}

TEST(AuthFlows, CodesExpire) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_CODE_SECONDS", "1"}}));
  const Flows flows = Flows(server.port());
  const std::string email = newAddress();
  ASSERT_EQ(flows.signUp(email, "long-enough-1").status, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  expectFailure(flows.verifyCode(email, lastCode(email)), 403, "otp_expired", "expired");
}

TEST(AuthFlows, MailsToOneAccountAreRateLimited) {
  const Flows flows = Flows(TestBackend::get().port());
  const std::string email = newAddress();
  ASSERT_EQ(flows.signUp(email, "long-enough-1").status, 200);
  expectFailure(flows.resend(email), 429, "over_email_send_rate_limit", "seconds");
  // Signing up again at once neither fails nor mails another code, and the
  // first sign-up's password is the one that holds.
  EXPECT_EQ(flows.signUp(email, "long-enough-2").status, 200);
  EXPECT_EQ(mails(email, "signup_code").size(), 1u);
  ASSERT_EQ(flows.verifyCode(email, lastCode(email)).status, 200);
  EXPECT_EQ(flows.signIn(email, "long-enough-1").status, 200);
  EXPECT_EQ(flows.signIn(email, "long-enough-2").status, 400);

  const std::string other = newAddress();
  flows.confirmedAccount(other, "long-enough-1");
  EXPECT_EQ(flows.post("/auth/v1/recover", Json{{"email", other}}).status, 200);
  expectFailure(flows.post("/auth/v1/recover", Json{{"email", other}}), 429, "over_email_send_rate_limit", "seconds");
  EXPECT_EQ(mails(other, "recovery").size(), 1u);
}

TEST(AuthFlows, FailedAttemptsAreLimitedPerClientAddress) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_ADDRESS_ATTEMPTS", "3"}, {"VANTOREL_CLIENT_ADDRESS_HEADER", "X-Forwarded-For"}}));
  const Member member = backend.newMember(0);
  const Member other = backend.newMember(0);
  const Flows fromA = Flows(server.port(), "198.51.100.7");
  const Flows fromB = Flows(server.port(), "10.0.0.1, 198.51.100.8");

  // Failed sign-ins against different accounts add up for the address; past
  // its limit, it still gets into an account that signed in from it before...
  EXPECT_EQ(fromA.signIn(member.email, member.password).status, 200);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fromA.signIn(newAddress(), "whatever-1").status, 400);
  EXPECT_EQ(fromA.signIn(member.email, member.password).status, 200);
  // ...but into no other, right password or not, while other addresses still do.
  expectFailure(fromA.signIn(other.email, "wrong-password"), 429, "over_request_rate_limit", "Try again later");
  expectFailure(fromA.signIn(other.email, other.password), 429, "over_request_rate_limit", "Try again later");
  EXPECT_EQ(fromB.signIn(other.email, other.password).status, 200);
  // A known account that fails from it waits there too.
  EXPECT_EQ(fromA.signIn(member.email, "wrong-password").status, 400);
  expectFailure(fromA.signIn(member.email, member.password), 429, "over_request_rate_limit", "Try again later");

  // So do wrong codes, counted apart from sign-ins.
  const std::string email = newAddress();
  ASSERT_EQ(fromB.signUp(email, "long-enough-1").status, 200);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fromB.verifyCode(newAddress(), "123456").status, 403);
  expectFailure(fromB.verifyCode(email, lastCode(email)), 429, "over_request_rate_limit", "Try again later");
  EXPECT_EQ(fromA.verifyCode(email, lastCode(email)).status, 200);
}

// One common password tried once on each of many accounts from one address:
// every try is a first failure of its pair, so only the address's count can
// stop it.
TEST(AuthFlows, PasswordSprayingFromOneAddressIsStoppedWithoutLockingOwnersOut) {
  auto& backend = TestBackend::get();
  // 100 is the default; the test backend raises it for its own servers.
  ServerProcess server(
      backend.serverEnvironment({{"VANTOREL_ADDRESS_ATTEMPTS", "100"}, {"VANTOREL_CLIENT_ADDRESS_HEADER", "X-Forwarded-For"}}));
  const Flows sprayer(server.port(), "203.0.113.66");
  const Flows elsewhere(server.port(), "198.51.100.66");
  const Member victim = backend.newMember(0);
  const Member colleague = backend.newMember(0);
  // Someone in the same office (behind the same address) signed in before.
  ASSERT_EQ(sprayer.signIn(colleague.email, colleague.password).status, 200);

  int answered = 0;
  int refused = 0;
  for (int i = 0; i < 105; ++i) {
    const int status = sprayer.signIn(newAddress(), victim.password).status;
    answered += status == 400;
    refused += status == 429;
  }
  EXPECT_EQ(answered, 100);
  EXPECT_EQ(refused, 5);
  // The sprayed password is the victim's: the address learns nothing from it.
  expectFailure(sprayer.signIn(victim.email, victim.password), 429, "over_request_rate_limit", "Try again later");

  // The owner elsewhere, and the colleague who signed in from the address before, get in.
  EXPECT_EQ(elsewhere.signIn(victim.email, victim.password).status, 200);
  EXPECT_EQ(sprayer.signIn(colleague.email, colleague.password).status, 200);
  // The server still answers others.
  EXPECT_EQ(backend.api(victim).get("/auth/v1/user").status, 200);
}

TEST(AuthFlows, SigningUpAgainBeforeConfirmationOnlyMailsTheCodeAgain) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_RESEND_SECONDS", "0"}}));
  const Flows flows = Flows(server.port());
  const std::string email = newAddress();
  ASSERT_EQ(flows.signUp(email, "owners-password", "Ana Berisha").status, 200);

  // Somebody else signs up with the same address before it is confirmed.
  auto attacker = flows.signUp(email, "attackers-password", "Mallory");
  ASSERT_EQ(attacker.status, 200) << attacker.body;
  EXPECT_EQ(attacker.json()["user"]["user_metadata"]["name"], "Ana Berisha");
  EXPECT_EQ(mails(email, "signup_code").size(), 2u);

  // The owner confirms with the code in his mailbox; his password holds.
  ASSERT_EQ(flows.verifyCode(email, lastCode(email)).status, 200);
  expectFailure(flows.signIn(email, "attackers-password"), 400, "invalid_credentials", "Invalid login");
  auto owner = flows.signIn(email, "owners-password");
  ASSERT_EQ(owner.status, 200) << owner.body;
  EXPECT_EQ(owner.json()["user"]["user_metadata"]["name"], "Ana Berisha");
  db::Connection database(backend.conninfo());
  EXPECT_EQ(database.exec("select name from public.profiles where lower(email) = $1", {email}).text(0, 0),
            "Ana Berisha");
}

TEST(AuthFlows, AnswersDoNotTellWhetherAnAddressHasAnAccount) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_CLIENT_ADDRESS_HEADER", "X-Forwarded-For"},
                                                  {"VANTOREL_SIGN_IN_ATTEMPTS", "2"},
                                                  {"VANTOREL_SIGN_IN_DELAY_SECONDS", "600"}}));
  const Member member = backend.newMember(0);
  const std::string unknown = newAddress();
  const Flows flows = Flows(server.port(), "192.0.2.40");
  using Request = std::function<HttpAnswer(const std::string& email)>;
  const std::vector<std::pair<std::string, Request>> requests = {
      {"recover", [&](const std::string& email) { return flows.post("/auth/v1/recover", Json{{"email", email}}); }},
      {"resend", [&](const std::string& email) { return flows.resend(email); }},
      {"sign-in", [&](const std::string& email) { return flows.signIn(email, "not-the-password"); }},
  };
  for (const auto& [name, request] : requests) {
    auto statuses = [&](const std::string& email) {
      std::vector<int> out;
      for (int i = 0; i < 3; ++i) out.push_back(request(email).status);
      return out;
    };
    const auto known = statuses(member.email);
    EXPECT_EQ(known, statuses(unknown)) << name;
    EXPECT_EQ(known.back(), 429) << name;
  }
  // Only the mailbox of the account tells.
  EXPECT_EQ(mails(member.email, "recovery").size(), 1u);
}

TEST(AuthFlows, SignUpsAndMailsAreLimitedPerClientAndPerRecipient) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_CLIENT_ADDRESS_HEADER", "X-Forwarded-For"},
                                                  {"VANTOREL_SIGN_UPS_PER_ADDRESS", "3"},
                                                  {"VANTOREL_MAIL_REQUESTS_PER_ADDRESS", "3"},
                                                  {"VANTOREL_MAILS_PER_RECIPIENT", "3"},
                                                  {"VANTOREL_RESEND_SECONDS", "0"}}));
  const auto from = [&](const std::string& client) { return Flows(server.port(), client); };
  db::Connection database(backend.conninfo());
  const auto accounts = [&](const std::string& email) {
    return database.exec("select 1 from auth.users where lower(email) = $1", {email}).rows();
  };

  // One client address signs up only so often, and the refused sign-up makes nothing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(from("203.0.113.1").signUp(newAddress(), "long-enough-1").status, 200);
  const std::string refused = newAddress();
  expectFailure(from("203.0.113.1").signUp(refused, "long-enough-1"), 429, "over_request_rate_limit", "later");
  EXPECT_EQ(accounts(refused), 0);
  EXPECT_TRUE(mails(refused, "signup_code").empty());
  EXPECT_EQ(from("203.0.113.2").signUp(refused, "long-enough-1").status, 200);

  // One recipient gets only so many codes, whoever asks.
  EXPECT_EQ(from("203.0.113.3").resend(refused).status, 200);
  EXPECT_EQ(from("203.0.113.4").resend(refused).status, 200);
  expectFailure(from("203.0.113.5").resend(refused), 429, "over_email_send_rate_limit", "later");
  EXPECT_EQ(from("203.0.113.6").signUp(refused, "long-enough-1").status, 200);
  EXPECT_EQ(mails(refused, "signup_code").size(), 3u);

  // One client address asks for codes and links only so often, whatever the recipients.
  const Flows asker = from("203.0.113.7");
  EXPECT_EQ(asker.resend(newAddress()).status, 200);
  EXPECT_EQ(asker.post("/auth/v1/recover", Json{{"email", newAddress()}}).status, 200);
  EXPECT_EQ(asker.resend(newAddress()).status, 200);
  expectFailure(asker.post("/auth/v1/recover", Json{{"email", newAddress()}}), 429, "over_request_rate_limit",
                "later");
}

TEST(AuthFlows, RecoveryLinkSignsInForANewPassword) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_SITE_URL", "https://app.vantorel.test/"}}));
  const Flows flows = Flows(server.port());
  const std::string email = newAddress();
  flows.confirmedAccount(email, "old-password-1");
  const Json earlier = flows.signIn(email, "old-password-1").json();

  // A link back to a foreign site is not honoured: the link leads to the configured one.
  ASSERT_EQ(flows.post("/auth/v1/recover", Json{{"email", email}, {"redirect_to", "https://evil.test/recover"}}).status,
            200);
  EXPECT_EQ(flows.post("/auth/v1/recover", Json{{"email", newAddress()}}).status, 200);
  const std::string link = lastLink(email, "recovery");
  ASSERT_FALSE(link.empty());

  // Opening the link needs no key: it redirects to the site with a session.
  auto opened = httpRequest(server.port(), http::verb::get, targetOf(link));
  ASSERT_EQ(opened.status, 303) << opened.body;
  const std::string location = opened.header("Location");
  EXPECT_EQ(location.rfind("https://app.vantorel.test#", 0), 0u) << location;
  EXPECT_EQ(fragmentValue(location, "type"), "recovery");
  const std::string accessToken = fragmentValue(location, "access_token");
  ASSERT_FALSE(accessToken.empty()) << location;

  auto changed = flows.updateUser(accessToken, Json{{"password", "new-password-1"}});
  ASSERT_EQ(changed.status, 200) << changed.body;
  EXPECT_EQ(flows.signIn(email, "old-password-1").status, 400);
  EXPECT_EQ(flows.signIn(email, "new-password-1").status, 200);
  // Sessions from before the change end with it.
  EXPECT_EQ(flows.post("/auth/v1/token?grant_type=refresh_token", Json{{"refresh_token", earlier["refresh_token"]}})
                .status,
            400);

  // A link works once.
  auto reopened = httpRequest(server.port(), http::verb::get, targetOf(link));
  EXPECT_EQ(reopened.status, 303);
  EXPECT_EQ(fragmentValue(reopened.header("Location"), "error_code"), "otp_expired");
  expectFailure(flows.updateUser(accessToken, Json{{"password", "short"}}), 422, "weak_password", "assword");
}

// A server with the default link target; failed link openings count against
// the client address, so each test reports one of its own.
// Another link for the address at once: the resend wait and the hourly
// count forgotten.
void forgetMailLimits(const std::string& email) {
  db::Connection owner(TestBackend::get().conninfo());
  owner.exec("delete from auth.rate_limits where key like 'mail:%:' || lower($1)", {email});
}

struct LinkServer {
  explicit LinkServer(const std::map<std::string, std::string>& extra = {})
      : server([&] {
          auto environment = TestBackend::get().serverEnvironment(extra);
          environment["VANTOREL_CLIENT_ADDRESS_HEADER"] = "X-Forwarded-For";
          return environment;
        }()) {}

  HttpAnswer open(const std::string& target, const std::string& clientAddress) const {
    return httpRequest(server.port(), http::verb::get, target, {{"X-Forwarded-For", clientAddress}});
  }

  ServerProcess server;
};

TEST(AuthFlows, ASpentLinkLeadsToTheDesktopProgramUnlessASiteIsSet) {
  const LinkServer links;
  const Flows flows(links.server.port(), "198.51.100.10");
  const std::string email = newAddress();
  flows.confirmedAccount(email, "old-password-1");

  // A foreign redirect_to, or one that would break the fragment, falls back to the program's link.
  for (const std::string& asked : {std::string("https://evil.test/recover"), std::string("vantorel://auth/callbackx"),
                                   std::string("vantorel://auth/callback#x"),
                                   std::string("vantorel://auth/callback?a=1\r\nSet-Cookie: x=1")}) {
    ASSERT_EQ(flows.post("/auth/v1/recover", Json{{"email", email}, {"redirect_to", asked}}).status, 200) << asked;
    const std::string link = lastLink(email, "recovery");
    auto opened = links.open(targetOf(link), "198.51.100.10");
    ASSERT_EQ(opened.status, 303) << opened.body;
    const std::string location = opened.header("Location");
    EXPECT_EQ(location.rfind("vantorel://auth/callback#access_token=", 0), 0u) << asked << " -> " << location;
    EXPECT_EQ(fragmentValue(location, "type"), "recovery");
    EXPECT_EQ(fragmentValue(location, "token_type"), "bearer");
    const std::string refreshToken = fragmentValue(location, "refresh_token");
    // The program takes the session up with its refresh token.
    auto renewed = flows.post("/auth/v1/token?grant_type=refresh_token", Json{{"refresh_token", refreshToken}});
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    EXPECT_EQ(renewed.json()["user"]["email"], email);
    forgetMailLimits(email);
  }

  // Spent, forged, of another kind, of an unknown kind, or without a token:
  // an error in the fragment and never a session.
  const std::string spent = lastLink(email, "recovery");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(spent, found, std::regex("[?&]token=([^&]+)")));
  const std::string token = found[1].str();
  const std::string forged = std::string(token.size(), 'A');
  for (const std::string& target : std::vector<std::string>{targetOf(spent), "/auth/v1/verify?type=recovery&token=" + forged,
        "/auth/v1/verify?type=email_change&token=" + token, "/auth/v1/verify?type=signup&token=" + token,
        "/auth/v1/verify?type=recovery", "/auth/v1/verify?token=" + token,
        // An invitation's token is led on as it is, so one that would bend the address is not.
        "/auth/v1/verify?type=invite&token=a%0D%0ASet-Cookie:%20x=1", "/auth/v1/verify?type=invite&token=a%23b",
        "/auth/v1/verify?type=invite"}) {
    auto opened = links.open(target, "198.51.100.11");
    ASSERT_EQ(opened.status, 303) << target;
    const std::string location = opened.header("Location");
    EXPECT_EQ(location.rfind("vantorel://auth/callback#error=access_denied&", 0), 0u) << target << " -> " << location;
    EXPECT_EQ(location.find("access_token"), std::string::npos) << location;
    EXPECT_EQ(location.find("refresh_token"), std::string::npos) << location;
  }
  // A query that does not decode is refused before anything is looked up.
  auto malformed = links.open("/auth/v1/verify?type=recovery&token=%ZZ&redirect_to=vantorel%3A%2F%2Fauth", "198.51.100.11");
  EXPECT_EQ(malformed.status, 400) << malformed.body;
  EXPECT_EQ(malformed.header("Location"), "");

  // A web application that is set keeps its links, and the program may still ask for its own.
  const LinkServer site(std::map<std::string, std::string>{{"VANTOREL_SITE_URL", "https://app.vantorel.test"}});
  const Flows web(site.server.port(), "198.51.100.12");
  const std::string other = newAddress();
  web.confirmedAccount(other, "old-password-1");
  ASSERT_EQ(web.post("/auth/v1/recover", Json{{"email", other}}).status, 200);
  EXPECT_EQ(site.open(targetOf(lastLink(other, "recovery")), "198.51.100.12").header("Location").rfind(
                "https://app.vantorel.test#access_token=", 0),
            0u);
  forgetMailLimits(other);
  ASSERT_EQ(web.post("/auth/v1/recover", Json{{"email", other}, {"redirect_to", "vantorel://auth/callback"}}).status, 200);
  EXPECT_EQ(site.open(targetOf(lastLink(other, "recovery")), "198.51.100.12").header("Location").rfind(
                "vantorel://auth/callback#access_token=", 0),
            0u);
}

TEST(AuthFlows, AnEmailChangeLinkLeadsToTheSetTarget) {
  const LinkServer links(std::map<std::string, std::string>{
      {"VANTOREL_SITE_URL", "https://app.vantorel.test"}, {"VANTOREL_AUTH_REDIRECT_URL", "vantorel://auth/callback/"}});
  const Flows flows(links.server.port(), "198.51.100.13");
  const Json session = flows.confirmedAccount(newAddress(), "long-enough-1");
  const std::string next = newAddress();
  ASSERT_EQ(flows.updateUser(session["access_token"], Json{{"email", next}}).status, 200);
  auto opened = links.open(targetOf(lastLink(next, "email_change")), "198.51.100.13");
  const std::string location = opened.header("Location");
  EXPECT_EQ(location.rfind("vantorel://auth/callback#access_token=", 0), 0u) << location;
  EXPECT_EQ(fragmentValue(location, "type"), "email_change");
  EXPECT_EQ(flows.signIn(next, "long-enough-1").status, 200);
}

TEST(AuthFlows, ANewEmailHoldsOnceConfirmedFromItsMail) {
  const Flows flows = Flows(TestBackend::get().port());
  const std::string email = newAddress();
  const Json session = flows.confirmedAccount(email, "long-enough-1");
  const std::string accessToken = session["access_token"];
  const Member taken = TestBackend::get().newMember(0);

  expectFailure(flows.updateUser(accessToken, Json{{"email", taken.email}}), 422, "email_exists", "already registered");

  const std::string next = newAddress();
  auto pending = flows.updateUser(accessToken, Json{{"email", next}});
  ASSERT_EQ(pending.status, 200) << pending.body;
  EXPECT_EQ(pending.json()["email"], email);
  EXPECT_EQ(pending.json()["new_email"], next);
  EXPECT_EQ(flows.signIn(next, "long-enough-1").status, 400);

  const std::string link = lastLink(next, "email_change");
  std::smatch token;
  ASSERT_TRUE(std::regex_search(link, token, std::regex("[?&]token=([^&]+)")));
  auto confirmed = flows.post("/auth/v1/verify", Json{{"type", "email_change"}, {"token_hash", token[1].str()}});
  ASSERT_EQ(confirmed.status, 200) << confirmed.body;
  EXPECT_EQ(confirmed.json()["user"]["email"], next);
  EXPECT_EQ(flows.signIn(next, "long-enough-1").status, 200);
  EXPECT_EQ(flows.signIn(email, "long-enough-1").status, 400);
  db::Connection owner(TestBackend::get().conninfo());
  EXPECT_EQ(owner.exec("select email from public.profiles where id = $1", {session["user"]["id"].get<std::string>()})
                .text(0, 0),
            next);
}

// A thief with a token of the owner's session tries to move the account to
// a mailbox of his own, recover it there and lock the owner out.
TEST(AuthFlows, AStolenSessionCannotMoveTheAccountAndTheOldAddressCanUndoAMove) {
  const LinkServer links;
  const Flows flows(links.server.port(), "198.51.100.20");
  const auto open = [&](const std::string& link) { return links.open(targetOf(link), "198.51.100.20"); };
  const auto userStatus = [&](const std::string& accessToken) {
    return ApiClient(links.server.port(), TestBackend::get().kApiKey, accessToken).get("/auth/v1/user").status;
  };
  const std::string owner = newAddress();
  const Json stolen = flows.confirmedAccount(owner, "owner-password-1");
  const std::string userId = stolen["user"]["id"];
  db::Connection database(TestBackend::get().conninfo());
  database.exec("update auth.sessions set authenticated_at = now() - interval '1 hour' where user_id = $1", {userId});

  // A session signed in an hour ago cannot change the address, and nothing is mailed.
  const std::string thief = newAddress();
  expectFailure(flows.updateUser(stolen["access_token"], Json{{"email", thief}}), 401, "reauthentication_needed",
                "sign in again");
  EXPECT_TRUE(mails(thief, "email_change").empty());
  EXPECT_TRUE(mails(owner, "email_change_notice").empty());
  // Its own address in other letters is no change.
  std::string shouted = owner;
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(flows.updateUser(stolen["access_token"], Json{{"email", shouted}}).status, 200);

  // With a fresh sign-in (the password known) the move goes through, and the owner is told.
  const Json fresh = flows.signIn(owner, "owner-password-1").json();
  ASSERT_EQ(flows.updateUser(fresh["access_token"], Json{{"email", thief}}).status, 200);
  const auto notices = mails(owner, "email_change_notice");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].body.find(thief), std::string::npos) << notices[0].body;
  const std::string undo = lastLink(owner, "email_change_notice");
  ASSERT_FALSE(undo.empty());

  // The thief confirms from his mailbox, recovers the account there, sets
  // his password and moves the account once more.
  ASSERT_EQ(open(lastLink(thief, "email_change")).status, 303);
  ASSERT_EQ(flows.post("/auth/v1/recover", Json{{"email", thief}}).status, 200);
  const std::string thiefToken = fragmentValue(open(lastLink(thief, "recovery")).header("Location"), "access_token");
  ASSERT_FALSE(thiefToken.empty());
  ASSERT_EQ(flows.updateUser(thiefToken, Json{{"password", "thief-password-1"}}).status, 200);
  EXPECT_EQ(flows.signIn(owner, "owner-password-1").status, 400);
  const std::string further = newAddress();
  ASSERT_EQ(flows.updateUser(thiefToken, Json{{"email", further}}).status, 200);
  const std::string thiefUndo = lastLink(thief, "email_change_notice");
  ASSERT_FALSE(thiefUndo.empty());

  // The owner's link restores his address, signs everybody out and lets him
  // choose a password in the program.
  auto undone = open(undo);
  ASSERT_EQ(undone.status, 303);
  const std::string location = undone.header("Location");
  EXPECT_EQ(location.rfind("vantorel://auth/callback#access_token=", 0), 0u) << location;
  EXPECT_EQ(fragmentValue(location, "type"), "recovery");
  const std::string ownerToken = fragmentValue(location, "access_token");
  EXPECT_EQ(userStatus(thiefToken), 401);
  EXPECT_EQ(userStatus(fresh["access_token"]), 401);
  ASSERT_EQ(flows.updateUser(ownerToken, Json{{"password", "owner-password-2"}}).status, 200);
  const Json back = flows.signIn(owner, "owner-password-2").json();
  EXPECT_EQ(back["user"]["id"], userId);
  EXPECT_FALSE(back["user"].contains("new_email")) << back.dump();
  EXPECT_EQ(database.exec("select email from public.profiles where id = $1", {userId}).text(0, 0), owner);

  // What the thief still holds leads nowhere: his undo link, the pending
  // move's confirmation, the owner's link a second time, his addresses.
  for (const std::string& link : {thiefUndo, lastLink(further, "email_change"), undo}) {
    auto refused = open(link);
    EXPECT_EQ(refused.status, 303);
    EXPECT_EQ(refused.header("Location").find("access_token"), std::string::npos) << refused.header("Location");
  }
  EXPECT_EQ(flows.signIn(thief, "thief-password-1").status, 400);
  EXPECT_EQ(flows.signIn(further, "thief-password-1").status, 400);
  EXPECT_EQ(flows.signIn(owner, "owner-password-2").json()["user"]["email"], owner);
}

TEST(AuthFlows, DeletingAnAccountTakesItsFirmOnlyWhenNobodyElseIsIn) {
  auto& backend = TestBackend::get();
  const Flows flows = Flows(backend.port());
  const std::string email = newAddress();
  const Json session = flows.confirmedAccount(email, "long-enough-1");
  const std::string userId = session["user"]["id"];
  const Member shared = backend.newMember(1);
  const Member colleague = backend.newMember(0);
  db::Connection owner(backend.conninfo());
  owner.exec("update public.profiles set team_id = $1 where id = $2", {shared.firmId, colleague.userId});
  auto certificateHeaders = backend.api(session["access_token"].get<std::string>()).headers();
  certificateHeaders.emplace_back("Content-Type", "application/pdf");
  auto filed = httpRequest(backend.port(), http::verb::post, "/storage/v1/object/applications/" + userId + "/a/c.pdf",
                           certificateHeaders, "%PDF-1.7 certificate");
  ASSERT_EQ(filed.status, 200) << filed.body;

  auto deleted = backend.api(session["access_token"].get<std::string>()).post("/functions/v1/delete-account", Json());
  ASSERT_EQ(deleted.status, 200) << deleted.body;
  EXPECT_EQ(flows.signIn(email, "long-enough-1").status, 400);
  EXPECT_EQ(owner.exec("select 1 from public.firms where id = $1", {userId}).rows(), 0);
  EXPECT_EQ(owner.exec("select 1 from public.profiles where id = $1", {userId}).rows(), 0);
  EXPECT_EQ(owner.exec("select 1 from storage.objects where path like $1 || '/%'", {userId}).rows(), 0);

  ASSERT_EQ(backend.api(colleague.accessToken()).post("/functions/v1/delete-account", Json()).status, 200);
  EXPECT_EQ(owner.exec("select 1 from public.companies where id = $1", {shared.companies[0]}).rows(), 1);
  EXPECT_EQ(backend.signIn(shared.email, shared.password)["user"]["id"], shared.userId);
}

}  // namespace vts::test
