#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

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

}  // namespace vts::test
