#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

constexpr const char* kApplication = "pipelined_requests_test";

// A server with one I/O thread, so that every request shares one database
// connection and requests from concurrent clients go out in groups; two firms
// A and B, A with one partner.
class PipelinedRequests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto& backend = TestBackend::get();
    auto environment = backend.serverEnvironment();
    environment["VANTOREL_THREADS"] = "1";
    environment["VANTOREL_DB"] = backend.conninfo() + " application_name=" + kApplication;
    server_ = new ServerProcess(environment);
    a_ = new Member(backend.newMember(1));
    b_ = new Member(backend.newMember(1));
    partner_ = a_->userId + "-partner";
    ASSERT_EQ(api(*a_).upsert("partners", Json{{"id", partner_}, {"company_id", a_->companies[0]}}).status, 201);
  }
  static void TearDownTestSuite() {
    delete a_;
    delete b_;
    delete server_;
  }

  static ApiClient api(const Member& member) {
    return ApiClient(server_->port(), TestBackend::kApiKey, member.accessToken());
  }

  // Runs `requests` on `clients` threads at once, each its own turn through them.
  static void concurrently(int clients, int requests, const std::function<void(int client, int request)>& run) {
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
      threads.emplace_back([&, c] {
        for (int r = 0; r < requests; ++r) run(c, r);
      });
    for (auto& thread : threads) thread.join();
  }

  static inline ServerProcess* server_ = nullptr;
  static inline Member* a_ = nullptr;
  static inline Member* b_ = nullptr;
  static inline std::string partner_;
};

}  // namespace

TEST_F(PipelinedRequests, GroupedRequestsKeepTheirOwnCallerAndFailures) {
  const ApiClient apiA = api(*a_), apiB = api(*b_);
  const ApiClient anonymous(server_->port(), TestBackend::kApiKey);
  const Json partnerOfA = Json::array({Json{{"id", partner_}}});
  struct Case {
    std::string what;
    std::function<HttpAnswer()> request;
    int status;
    std::string body;  // empty: not compared
  };
  const std::vector<Case> cases = {
      {"A reads his partner", [&] { return apiA.get("/rest/v1/partners?select=id&id=eq." + partner_); }, 200,
       partnerOfA.dump()},
      {"B reads A's partner", [&] { return apiB.get("/rest/v1/partners?select=id&id=eq." + partner_); }, 200, "[]"},
      {"anonymous reads A's partner", [&] { return anonymous.get("/rest/v1/partners?select=id&id=eq." + partner_); },
       200, "[]"},
      {"B writes into A's company",
       [&] { return apiB.upsert("partners", Json{{"id", b_->userId + "-x"}, {"company_id", a_->companies[0]}}); }, 403,
       ""},
      {"a value the column's type refuses", [&] { return apiA.get("/rest/v1/companies?is_vat_registered=eq.maybe"); },
       400, ""},
      {"B reads his companies", [&] { return apiB.get("/rest/v1/companies?select=id"); }, 200,
       Json::array({Json{{"id", b_->companies[0]}}}).dump()},
  };
  concurrently(8, 30, [&](int client, int request) {
    const Case& c = cases[static_cast<std::size_t>(client + request) % cases.size()];
    const HttpAnswer answer = c.request();
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    if (!c.body.empty()) {
      EXPECT_EQ(answer.body, c.body) << c.what;
    }
  });
}

// More statement texts than a connection keeps prepared, sent by clients that
// each use every new text at about the same time as the others.
TEST_F(PipelinedRequests, ManyStatementTextsOnOneConnection) {
  const ApiClient apiA = api(*a_);
  const std::string company = a_->companies[0];
  // Four filters, each one of ten forms that all hold for A's partner: each
  // number below 10,000 is its own statement text.
  auto target = [&](int number) {
    std::string out = "/rest/v1/partners?select=id";
    for (int slot = 0; slot < 4; ++slot, number /= 10) {
      const int form = number % 10;
      const std::string column = form < 5 ? "id" : "company_id";
      const std::string value = form < 5 ? partner_ : company;
      const char* ops[] = {"eq.", "gte.", "lte.", "in.(", "neq."};
      out += "&" + column + "=" + ops[form % 5] + (form % 5 == 4 ? "none" : value) + (form % 5 == 3 ? ")" : "");
    }
    return out;
  };
  const std::string expected = Json::array({Json{{"id", partner_}}}).dump();
  concurrently(4, 700, [&](int, int request) {
    const HttpAnswer answer = apiA.get(target(request));
    EXPECT_EQ(answer.status, 200) << target(request) << ": " << answer.body;
    EXPECT_EQ(answer.body, expected) << target(request);
  });
}

TEST_F(PipelinedRequests, ALostDatabaseConnectionIsReplaced) {
  const ApiClient apiA = api(*a_);
  const std::string read = "/rest/v1/partners?select=id&id=eq." + partner_;
  // A read of a whole company goes to the connections for large reads.
  const std::string list = "/rest/v1/partners?select=id&company_id=eq." + a_->companies[0];
  ASSERT_EQ(apiA.get(read).status, 200);
  ASSERT_EQ(apiA.get(list).status, 200);
  {
    db::Connection owner(TestBackend::get().conninfo());
    auto ended = owner.exec(
        "select count(*) from (select pg_terminate_backend(pid) from pg_stat_activity where application_name = $1) t",
        {std::string(kApplication)});
    ASSERT_GT(ended.number(0, 0), 0);
  }
  // A request that meets the connection before its end is noticed fails as
  // unavailable; the ones after it run on a new connection.
  HttpAnswer answer = apiA.get(read);
  if (answer.status != 200) {
    EXPECT_EQ(answer.status, 503) << answer.body;
    answer = apiA.get(read);
  }
  EXPECT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(apiA.get(read).status, 200);
  const HttpAnswer listed = apiA.get(list);
  EXPECT_EQ(listed.status, 200) << listed.body;
  EXPECT_EQ(listed.body, Json::array({Json{{"id", partner_}}}).dump());
}

}  // namespace vts::test
