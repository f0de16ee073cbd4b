#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/eventually.h"
#include "support/fake_model.h"
#include "support/process_memory.h"
#include "support/silent_endpoint.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

Json question() {
  return Json{{"messages", Json::array({Json{{"role", "user"},
                                             {"content", Json::array({Json{{"type", "text"}, {"text", "x"}}})}}})},
              {"selected_client", ""}};
}

HttpAnswer ask(const ServerProcess& server, const Member& member) {
  return ApiClient(server.port(), TestBackend::kApiKey, member.accessToken()).post("/functions/v1/assistant", question());
}

int usedBy(const std::string& userId) {
  db::Connection owner(TestBackend::get().conninfo());
  const auto row = owner.exec("select coalesce(sum(used), 0) from assistant.usage where user_id = $1", {userId});
  return std::stoi(row.text(0, 0));
}

std::map<std::string, std::string> modelServer(const std::string& url, std::map<std::string, std::string> extra = {}) {
  extra.emplace("VANTOREL_ASSISTANT", "model");
  extra.emplace("VANTOREL_ASSISTANT_MODEL_URL", url);
  extra.emplace("VANTOREL_ASSISTANT_MODEL_KEY_FILE", modelKeyFile("k"));
  return TestBackend::get().serverEnvironment(extra);
}

const std::string kAnswer = R"({"choices": [{"message": {"content": "Yes."}}]})";

}  // namespace

// With one answer left in the month, a call the model was sent counts
// whatever came back (an error, garbage, an answer after the deadline), so
// the next is refused without asking the model; a call that never reached
// the model (nothing listens there) gives its count back every time.
TEST(AssistantModelLimits, ACallTheModelWasSentCountsWhateverItAnsweredAndOnlyOneThatNeverReachedItIsGivenBack) {
  FakeModel model;
  const ServerProcess server(
      modelServer(model.url(), {{"VANTOREL_ASSISTANT_QUOTA", "1"}, {"VANTOREL_ASSISTANT_MODEL_SECONDS", "1"}}));
  struct Case {
    const char* name;
    int status;
    std::string body;
    FakeModel::Reply how;
  };
  const std::vector<Case> cases = {
      {"a server error", 500, R"({"error": "overloaded"})", FakeModel::Reply::framed},
      {"garbage", 200, "<html>not a completion</html>", FakeModel::Reply::framed},
      {"an answer after the deadline", 200, kAnswer, FakeModel::Reply::late},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.answer(c.status, c.body, c.how);
    const Member member = TestBackend::get().newMember(0);
    const std::size_t asked = model.requests().size();
    EXPECT_EQ(ask(server, member).status, 502);
    EXPECT_EQ(usedBy(member.userId), 1);
    EXPECT_EQ(ask(server, member).status, 429);
    EXPECT_EQ(model.requests().size(), asked + 1);
  }

  const ServerProcess nobodyListens(modelServer("http://127.0.0.1:9/v1/chat/completions",
                                                {{"VANTOREL_ASSISTANT_QUOTA", "1"}}));
  const Member member = TestBackend::get().newMember(0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ask(nobodyListens, member).status, 502);
  EXPECT_EQ(usedBy(member.userId), 0);
  model.answer(200, kAnswer, FakeModel::Reply::framed);
  EXPECT_EQ(ask(server, member).status, 200);
}

// One user of a firm sends as many calls as the model has places to a model
// that takes them and never answers: his firm gets its share and the rest
// are refused at once, and another firm's question still reaches the model.
TEST(AssistantModelLimits, OneFirmWaitingOnASilentModelLeavesPlacesForAnotherFirm) {
  SilentEndpoint model;
  const ServerProcess server(
      modelServer(model.url(), {{"VANTOREL_ASSISTANT_MODEL_SLOTS", "4"}, {"VANTOREL_ASSISTANT_MODEL_SECONDS", "120"},
                                {"VANTOREL_WORKERS", "8"}}));
  const Member attacker = TestBackend::get().newMember(1);
  const Member other = TestBackend::get().newMember(1);
  std::vector<std::future<HttpAnswer>> calls;
  for (int i = 0; i < 4; ++i) calls.push_back(std::async(std::launch::async, [&] { return ask(server, attacker); }));
  // The model holds its calls until the test lets them go (the deadline only
  // ends them should the test stop early).
  const auto answered = [&] {
    int count = 0;
    for (auto& call : calls) count += !call.valid() || call.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return count;
  };
  ASSERT_TRUE(eventually([&] { return model.held() == 2 && answered() == 2; }))
      << "the firm's share never reached the model, or more than it did";
  for (auto& call : calls) {
    if (call.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    const HttpAnswer answer = call.get();
    EXPECT_EQ(answer.status, 503) << answer.body;
    EXPECT_EQ(answer.json().value("error", ""),
              "Your firm's questions hold their share of the assistant; try again when one is answered");
  }
  EXPECT_EQ(usedBy(attacker.userId), 2);

  auto others = std::async(std::launch::async, [&] { return ask(server, other); });
  EXPECT_TRUE(eventually([&] { return model.held() == 3; })) << "the other firm's question never reached the model";
  model.release();
  EXPECT_EQ(others.get().status, 502);
  for (auto& call : calls) {
    if (call.valid()) {
      EXPECT_EQ(call.get().status, 502);
    }
  }
  EXPECT_EQ(ApiClient(server.port(), TestBackend::kApiKey, other.accessToken()).get("/rest/v1/companies?select=id").status,
            200);
}

// Answers past the 4 MiB a reply may have, with their length or ended by
// closing the connection, end the call as a failure and are never held in
// the server's memory whole.
TEST(AssistantModelLimits, AnAnswerPastTheReplyLimitEndsTheCallAndIsNeverHeldWhole) {
  FakeModel model;
  const ServerProcess server(modelServer(model.url()));
  const Member member = TestBackend::get().newMember(0);
  const long long before = peakResidentKiB(server.pid());
  for (const auto how : {FakeModel::Reply::framed, FakeModel::Reply::unframed}) {
    for (const std::size_t mib : {5, 64}) {
      SCOPED_TRACE(std::to_string(mib) + " MiB");
      const std::string padding(mib * 1024 * 1024, 'a');
      model.answer(200, R"({"choices": [{"message": {"content": ")" + padding + R"("}}]})", how);
      const HttpAnswer answer = ask(server, member);
      EXPECT_EQ(answer.status, 502) << answer.body.substr(0, 200);
    }
  }
  EXPECT_LT(peakResidentKiB(server.pid()) - before, 32 * 1024);
  model.answer(200, kAnswer, FakeModel::Reply::framed);
  EXPECT_EQ(ask(server, member).status, 200);
}

// A server stopped while calls wait on the model gives their counts back:
// they will never be answered.
TEST(AssistantModelLimits, ShutdownGivesBackTheCountsOfCallsWaitingOnTheModel) {
  SilentEndpoint model;
  ServerProcess server(modelServer(model.url(), {{"VANTOREL_ASSISTANT_MODEL_SECONDS", "60"}}));
  const Member member = TestBackend::get().newMember(0);
  auto waiting = std::async(std::launch::async, [&] { return ask(server, member); });
  ASSERT_TRUE(eventually([&] { return model.held() == 1; }));
  EXPECT_EQ(usedBy(member.userId), 1);
  EXPECT_TRUE(server.terminate(std::chrono::seconds(30)));
  EXPECT_EQ(usedBy(member.userId), 0);
  try {
    EXPECT_NE(waiting.get().status, 200);
  } catch (const std::exception&) {
    // The connection closed without an answer: the server has gone.
  }
}

}  // namespace vts::test
