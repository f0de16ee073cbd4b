/*
 * Calls server functions in two ways: in this process, through a FunctionService over a registry
 * the test fills with functions of its own, and over HTTP against the shared test backend. The
 * first way shows which role a function's queries run in, what becomes of its writes when it fails
 * and how a missing user is answered; the second shows the statuses of the dispatch. Both work on
 * the backend's one database, where mailsTo counts what was left in the outbox.
 */
#include <gtest/gtest.h>

#include "config/settings.h"
#include "db/connection.h"
#include "db/pool.h"
#include "functions/function_service.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// Reads over a connection of its own, outside the function's transaction, so a mail counts only
// once it was committed. A mail that was queued and rolled back gives 0.
long long mailsTo(const std::string& address, const std::string& kind) {
  db::Connection owner(TestBackend::get().conninfo());
  return owner.exec("select count(*) from public.mail_outbox where recipient = $1 and kind = $2", {address, kind})
      .number(0, 0);
}

// Runs one function of `registry` in this process against the test database,
// as `userId`.
HttpAnswer callInProcess(const FunctionRegistry& registry, const std::string& name, const std::string& userId,
                         const Json& body = Json::object()) {
  static const Settings settings;
  db::Pool pool(TestBackend::get().conninfo(), 1);
  FunctionService service(pool, registry, settings);
  BeastRequest raw{boost::beast::http::verb::post, "/functions/v1/" + name, 11};
  raw.body() = body.dump();
  const ApiRequest request = parseTarget(raw);
  // An empty `userId` stands for a caller without a session: no claims are handed over, which
  // `needs-user` must answer with 401.
  auto answer = service.call(request, name, [&]() -> std::optional<AccessClaims> {
    if (userId.empty()) return std::nullopt;
    return AccessClaims{.userId = userId};
  });
  return {answer.status, answer.body};
}

}  // namespace

TEST(Functions, RunAsTheCallerUnderTheRowRules) {
  auto& backend = TestBackend::get();
  const Member mine = backend.newMember(1);
  const Member other = backend.newMember(1);

  FunctionRegistry registry;
  // Asks for both members' companies by id, so nothing in the query itself keeps the other firm's
  // row out; only the row rules can.
  registry.add("look", [&](FunctionContext& context) {
    Json seen = Json::array();
    auto rows = context.query("select id from public.companies where id = any($1::text[])",
                              {"{" + mine.companies[0] + "," + other.companies[0] + "}"});
    for (int i = 0; i < rows.rows(); ++i) seen.push_back(rows.text(i, 0));
    // A count is never negative, so `outbox_readable` is true whenever the server role's query ran
    // at all.
    const long long outbox = context.asServer([](db::Connection& connection) {
      return connection.exec("select count(*) from public.mail_outbox").number(0, 0);
    });
    return Json{{"seen", seen}, {"outbox_readable", outbox >= 0}, {"email", context.userEmail()}};
  });
  // Back in the caller's role after server work, the outbox is out of reach again.
  registry.add("outbox-after-server-work", [](FunctionContext& context) {
    context.asServer([](db::Connection& connection) { return connection.exec("select 1"); });
    return Json{{"count", context.query("select count(*) from public.mail_outbox").number(0, 0)}};
  });
  registry.add("fail-after-mail", [](FunctionContext& context) -> Json {
    // Queued before the throw, so there is a write for the failure to undo.
    context.queueMail({.kind = "test", .to = "rolled-back@test.vantorel", .subject = "x", .text = "x"});
    throw FunctionError(409, "Nothing to do");
  });
  registry.add("needs-user", [](FunctionContext& context) { return Json{{"id", context.requireUser()}}; });

  auto look = callInProcess(registry, "look", mine.userId);
  ASSERT_EQ(look.status, 200) << look.body;
  EXPECT_EQ(look.json()["seen"], Json::array({mine.companies[0]}));
  EXPECT_EQ(look.json()["outbox_readable"], true);
  auto outbox = callInProcess(registry, "outbox-after-server-work", mine.userId);
  EXPECT_EQ(outbox.status, 403) << outbox.body;
  EXPECT_EQ(look.json()["email"], mine.email);

  // A failure is its status with {"error"}, and what the function wrote is undone.
  auto failed = callInProcess(registry, "fail-after-mail", mine.userId);
  EXPECT_EQ(failed.status, 409);
  EXPECT_EQ(failed.json(), Json({{"error", "Nothing to do"}}));
  EXPECT_EQ(mailsTo("rolled-back@test.vantorel", "test"), 0);

  auto anonymous = callInProcess(registry, "needs-user", "");
  EXPECT_EQ(anonymous.status, 401);
  EXPECT_TRUE(anonymous.json()["error"].is_string());
}

TEST(Functions, DispatchByNameOverHttp) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(0);
  struct Case {
    std::string what;
    HttpAnswer answer;
    int status;
  };
  // The requests are sent while the table is built, so all four have been answered before the
  // first is checked.
  const std::vector<Case> cases = {
      {"unknown function", backend.api(member).post("/functions/v1/no-such", Json::object()), 404},
      {"not POST", backend.api(member).get("/functions/v1/notify-signup"), 405},
      {"anonymous caller", backend.api().post("/functions/v1/notify-signup", Json::object()), 401},
      {"bad token", backend.api("not-a-token").post("/functions/v1/notify-signup", Json::object()), 401},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.answer.status, c.status) << c.what << ": " << c.answer.body;
    EXPECT_TRUE(c.answer.json()["error"].is_string()) << c.what << ": " << c.answer.body;
  }

  // The welcome mail goes out once, however often it is asked for.
  auto first = backend.api(member).post("/functions/v1/notify-signup", Json::object());
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.json()["queued"], true);
  // The repeat must say so in `queued` and leave the outbox at one row.
  EXPECT_EQ(backend.api(member).post("/functions/v1/notify-signup", Json::object()).json()["queued"], false);
  EXPECT_EQ(mailsTo(member.email, "welcome"), 1);
}

}  // namespace vts::test
