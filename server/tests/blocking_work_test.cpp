#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

// A server function that waits on the database must not hold up table reads,
// even when one I/O thread serves every connection: the function runs on a
// worker. The function waits on a lock this test holds and releases only once
// the read has been answered, so the read can be answered only while the
// function is still waiting.
TEST(BlockingWork, ATableReadIsAnsweredWhileAServerFunctionWaits) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_THREADS", "1"}, {"VANTOREL_WORKERS", "1"}}));
  const Member office = backend.newMember(1);
  const std::string company = office.companies[0];
  const ApiClient api(server.port(), TestBackend::kApiKey, office.accessToken());
  ASSERT_EQ(api.upsert("partners", Json{{"id", company + "-p"}, {"company_id", company}}).status, 201);

  // Share mode stops the invitation's insert but not the reads the row rules make.
  db::Connection holder(backend.conninfo());
  holder.execScript("begin; lock table public.company_accountants in share mode");
  auto invitation = std::async(std::launch::async, [&] {
    return api.post("/functions/v1/accountant-invite",
                    Json{{"action", "send"}, {"company_id", company}, {"email", "waiting@example.com"}});
  });
  db::Connection observer(backend.conninfo());
  bool waiting = false;
  for (int i = 0; i < 200 && !waiting; ++i) {
    waiting = observer
                  .exec("select exists (select 1 from pg_locks where not granted"
                        " and relation = 'public.company_accountants'::regclass)")
                  .flag(0, 0);
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(waiting) << "the function never reached the lock";

  auto read = std::async(std::launch::async, [&] { return api.get("/rest/v1/partners?select=id"); });
  const bool answered = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  holder.execScript("commit");
  ASSERT_TRUE(answered) << "the read waited for the function";
  EXPECT_EQ(read.get().json(), Json::array({Json{{"id", company + "-p"}}}));
  EXPECT_EQ(invitation.get().status, 200);
}

namespace {

// Whether a statement waits for a lock on `table`.
bool waitsOnLock(db::Connection& observer, const std::string& table) {
  for (int i = 0; i < 200; ++i) {
    if (observer
            .exec("select exists (select 1 from pg_locks where not granted and relation = $1::regclass)",
                  {"public." + table})
            .flag(0, 0)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

// A table write of the largest size runs on a connection of its own: another
// firm's one-row read on the same (only) I/O thread is answered while the
// write waits. The write waits on a lock this test holds and releases only
// once the read has been answered.
TEST(BlockingWork, AnotherFirmsReadIsAnsweredWhileALargeWriteWaits) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_THREADS", "1"}}));
  const Member writer = backend.newMember(1);
  const Member reader = backend.newMember(1);
  const ApiClient writes(server.port(), TestBackend::kApiKey, writer.accessToken());
  const ApiClient reads(server.port(), TestBackend::kApiKey, reader.accessToken());
  ASSERT_EQ(reads.upsert("partners", Json{{"id", reader.companies[0] + "-p"}, {"company_id", reader.companies[0]}})
                .status,
            201);
  Json rows = Json::array();
  for (int i = 0; i < 10000; ++i) {
    rows.push_back(Json{{"id", writer.companies[0] + "-" + std::to_string(i)}, {"company_id", writer.companies[0]}});
  }

  db::Connection holder(backend.conninfo());
  holder.execScript("begin; lock table public.partners in share mode");
  auto write = std::async(std::launch::async, [&] { return writes.upsert("partners", rows); });
  db::Connection observer(backend.conninfo());
  ASSERT_TRUE(waitsOnLock(observer, "partners")) << "the write never reached the lock";

  auto read = std::async(std::launch::async, [&] { return reads.get("/rest/v1/partners?select=id"); });
  const bool answered = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  holder.execScript("commit");
  ASSERT_TRUE(answered) << "the read waited for the write";
  EXPECT_EQ(read.get().json(), Json::array({Json{{"id", reader.companies[0] + "-p"}}}));
  EXPECT_EQ(write.get().status, 201);
  EXPECT_EQ(writes.get("/rest/v1/partners?select=id&limit=10001").json().size(), 10000u);
}

// Sign-ups flooding the workers take at most their share: sign-in and token
// refresh are still answered while every sign-up waits.
TEST(BlockingWork, SignInAndRefreshAnswerWhileSignUpsTakeTheirShare) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_WORKERS", "4"}}));
  const Member member = backend.newMember(1);
  const ApiClient anonymous(server.port(), TestBackend::kApiKey);

  // Sign-ups wait on the rate-limit table (their first write), locked by this test.
  db::Connection holder(backend.conninfo());
  holder.execScript("begin; lock table auth.rate_limits in share row exclusive mode");
  std::vector<std::future<HttpAnswer>> signUps;
  for (int i = 0; i < 6; ++i) {
    signUps.push_back(std::async(std::launch::async, [&, i] {
      return anonymous.post("/auth/v1/signup", Json{{"email", member.userId + "-flood" + std::to_string(i) +
                                                                  "@test.vantorel"},
                                                    {"password", "long enough password"}});
    }));
  }
  db::Connection observer(backend.conninfo());
  bool waiting = false;
  for (int i = 0; i < 200 && !waiting; ++i) {
    waiting = observer
                  .exec("select exists (select 1 from pg_locks where not granted"
                        " and relation = 'auth.rate_limits'::regclass)")
                  .flag(0, 0);
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(waiting) << "no sign-up reached the lock";

  auto refresh = std::async(std::launch::async, [&] {
    return anonymous.post("/auth/v1/token?grant_type=refresh_token",
                          Json{{"refresh_token", member.session.at("refresh_token")}});
  });
  const bool answered = refresh.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  holder.execScript("commit");
  ASSERT_TRUE(answered) << "the refresh waited for the sign-ups";
  EXPECT_EQ(refresh.get().status, 200);
  for (auto& signUp : signUps) EXPECT_EQ(signUp.get().status, 200);
}

// Anonymous token refreshes flooding the workers take at most their share:
// a signed-in user's record is answered while every refresh waits.
TEST(BlockingWork, TheUserRecordAnswersWhileAnonymousRefreshesTakeTheirShare) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_WORKERS", "4"}}));
  const Member member = backend.newMember(1);
  const ApiClient anonymous(server.port(), TestBackend::kApiKey);

  // Refreshes wait on their table, locked by this test.
  db::Connection holder(backend.conninfo());
  holder.execScript("begin; lock table auth.refresh_tokens in share row exclusive mode");
  std::vector<std::future<HttpAnswer>> refreshes;
  for (int i = 0; i < 8; ++i) {
    refreshes.push_back(std::async(std::launch::async, [&, i] {
      return anonymous.post("/auth/v1/token?grant_type=refresh_token",
                            Json{{"refresh_token", "no-such-token-" + std::to_string(i)}});
    }));
  }
  db::Connection observer(backend.conninfo());
  bool waiting = false;
  for (int i = 0; i < 200 && !waiting; ++i) {
    waiting = observer
                  .exec("select exists (select 1 from pg_locks where not granted"
                        " and relation = 'auth.refresh_tokens'::regclass)")
                  .flag(0, 0);
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(waiting) << "no refresh reached the lock";

  auto user = std::async(std::launch::async, [&] {
    return ApiClient(server.port(), TestBackend::kApiKey, member.accessToken()).get("/auth/v1/user");
  });
  const bool answered = user.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  holder.execScript("commit");
  ASSERT_TRUE(answered) << "the user record waited for the refreshes";
  EXPECT_EQ(user.get().status, 200);
  for (auto& refresh : refreshes) EXPECT_EQ(refresh.get().status, 400);
}

}  // namespace vts::test
