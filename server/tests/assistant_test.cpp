/*
 * Tests the assistant over HTTP against running servers and a real database. A test makes fresh
 * members, posts conversations with their tokens, and checks both the answers and the usage
 * counted in the database. Some tests use the shared backend; those that need a quota or a model
 * of their own start a separate server with extra environment settings. There the model endpoint
 * has to exist before the server, because its URL is part of that environment. As counts belong to
 * a user, a new member starts from zero whatever other tests have done.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "db/connection.h"
#include "support/invoice_samples.h"
#include "util/crypto.h"
#include "support/raw_connection.h"
#include "support/realtime_client.h"
#include "support/silent_endpoint.h"
#include "support/eventually.h"
#include "support/fake_model.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

Json userText(const std::string& text) {
  return Json{{"role", "user"}, {"content", Json::array({Json{{"type", "text"}, {"text", text}}})}};
}

Json request(const std::string& text) {
  return Json{{"messages", Json::array({userText(text)})}, {"selected_client", ""}};
}

HttpAnswer ask(const ApiClient& api, const Json& body) { return api.post("/functions/v1/assistant", body); }

// Reads the count straight from the database, so that it does not depend on what the server
// reports. The sum over no rows is null, which coalesce turns into 0, so a user who was never
// counted gives 0 and not a text that stoi rejects.
int usedBy(const std::string& userId) {
  db::Connection owner(TestBackend::get().conninfo());
  const auto row = owner.exec("select coalesce(sum(used), 0) from assistant.usage where user_id = $1", {userId});
  return std::stoi(row.text(0, 0));
}

// The brackets balance, nested(2) being [[]], so a parser meets great depth but no syntax error.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(AssistantFunction, AnswersASignedInUserAndCountsEachAnswer) {
  const Member member = TestBackend::get().newMember(0);
  const ApiClient api = TestBackend::get().api(member);
  const auto first = ask(api, request("Open the VAT page"));
  ASSERT_EQ(first.status, 200) << first.body;
  const Json answer = first.json();
  EXPECT_EQ(answer["stop_reason"], "tool_use");
  EXPECT_EQ(answer["content"][1]["name"], "open_page");
  EXPECT_EQ(answer["content"][1]["input"], (Json{{"page", "vat"}}));
  // The count in an answer includes that answer itself.
  EXPECT_EQ(answer["used"], 1);
  EXPECT_EQ(answer["limit"], 300);

  // Results of an unanswered pass followed by a new text are one message.
  Json merged{{"messages", Json::array({userText("x"), Json{{"role", "assistant"}, {"content", answer["content"]}},
                                        Json{{"role", "user"},
                                             {"content", Json::array({Json{{"type", "tool_result"},
                                                                           {"tool_use_id", answer["content"][1]["id"]},
                                                                           {"content", "opened: vat\n"},
                                                                           {"is_error", false}}})}},
                                        userText("Gjej klientin Alfa")})}};
  const auto second = ask(api, merged);
  ASSERT_EQ(second.status, 200) << second.body;
  // The new text decides the reply, although a tool result comes before it in the same turn.
  EXPECT_EQ(second.json()["content"][1]["name"], "find_client");
  EXPECT_EQ(second.json()["content"][1]["input"], (Json{{"query", "Alfa"}}));
  EXPECT_EQ(second.json()["used"], 2);
  EXPECT_EQ(usedBy(member.userId), 2);
}

TEST(AssistantFunction, RefusesStrangersAndMalformedOrOversizedBodiesWithoutCounting) {
  const Member member = TestBackend::get().newMember(0);
  std::string forged = member.accessToken();
  // Changes the third character from the end: 'A' becomes 'B' and anything else becomes 'A', so
  // the token is sure to differ while its length and the rest of it stay the same.
  forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
  for (const ApiClient& caller : {TestBackend::get().api(), TestBackend::get().api(forged)})
    EXPECT_EQ(ask(caller, request("hello")).status, 401);

  const ApiClient api = TestBackend::get().api(member);
  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  // The 3 MiB body has the same form as an accepted request, so its 413 can only come from its
  // size. The others are small and must get 400, whether the JSON itself is broken or just has the
  // wrong shape.
  const Case cases[] = {
      {"3 MiB", request(std::string(3 * 1024 * 1024, 'x')).dump(), 413},
      {"content not a list", R"({"messages": [{"role": "user", "content": "hi"}]})", 400},
      {"no messages", R"({"selected_client": ""})", 400},
      {"a role of its own", R"({"messages": [{"role": "system", "content": []}]})", 400},
      {"a block without a type", R"({"messages": [{"role": "user", "content": [{"text": "hi"}]}]})", 400},
      {"a numeric client", R"({"messages": [{"role": "user", "content": []}], "selected_client": 5})", 400},
      {"nested 10,000 deep",
       R"({"messages": [{"role": "user", "content": [{"type": "text", "text": )" + nested(10000) + "}]}]}", 400},
      {"not JSON", "{\"messages\": [", 400},
  };
  Headers headers = api.headers();
  headers.emplace_back("Content-Type", "application/json");
  for (const Case& c : cases) {
    // Sent as raw text instead of through ask(), which takes parsed JSON and so could not carry
    // the body that breaks off.
    const auto answer = httpRequest(TestBackend::get().port(), boost::beast::http::verb::post,
                                    "/functions/v1/assistant", headers, c.body);
    EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.substr(0, 200);
  }
  // Neither the strangers' calls nor the malformed bodies may use up any of the month.
  EXPECT_EQ(usedBy(member.userId), 0);
}

TEST(AssistantFunction, TheMonthlyQuotaHoldsExactlyUnderConcurrentRequests) {
  // A server of its own, so that the quota of 5 does not touch other tests. It shares the database
  // with the shared backend, which is why usedBy sees its counts.
  const ServerProcess server(TestBackend::get().serverEnvironment({{"VANTOREL_ASSISTANT_QUOTA", "5"}}));
  const Member member = TestBackend::get().newMember(0);
  const Member other = TestBackend::get().newMember(0);
  const ApiClient api(server.port(), TestBackend::kApiKey, member.accessToken());
  std::vector<std::future<HttpAnswer>> answers;
  // std::launch::async gives each request its own thread; the default policy could put them off
  // until get() and run them one by one. The counter i is copied because the loop goes on changing
  // it.
  for (int i = 0; i < 20; ++i)
    answers.push_back(std::async(std::launch::async, [&api, i] { return ask(api, request("hello " + std::to_string(i))); }));
  int answered = 0;
  for (auto& future : answers) {
    const HttpAnswer answer = future.get();
    if (answer.status == 200) {
      ++answered;
      continue;
    }
    ASSERT_EQ(answer.status, 429) << answer.body;
    // A refusal reports 5 used of 5 however many calls were refused before it, so refusals
    // themselves are not counted.
    EXPECT_EQ(answer.json(), (Json{{"error", "quota"}, {"used", 5}, {"limit", 5}}));
  }
  // Of the 20 calls exactly 5 get through. A check and a count made in separate steps could let
  // two calls both see 4 used and both pass.
  EXPECT_EQ(answered, 5);
  EXPECT_EQ(usedBy(member.userId), 5);
  // Another user's month is his own.
  EXPECT_EQ(ask(ApiClient(server.port(), TestBackend::kApiKey, other.accessToken()), request("hello")).status, 200);
}

TEST(AssistantChats, EachChatIsItsOwnersAloneAndKeepsItsMessagesAsWritten) {
  auto& backend = TestBackend::get();
  const Member owner = backend.newMember(0);
  const Member other = backend.newMember(0);
  // Signs in and joins the channel with a listener for every event on the chats table. One message
  // is then taken off the connection, so that a later receive() does not mistake it for news of a
  // row.
  auto listen = [&](const Member& member) {
    auto client = std::make_unique<RealtimeClient>(backend.port(), TestBackend::kApiKey);
    client->send({{"type", "access_token"}, {"token", member.accessToken()}});
    client->send({{"type", "join"},
                  {"channel", "chats"},
                  {"listeners", Json::array({Json{{"id", 1}, {"event", "*"}, {"table", "assistant_chats"}}})}});
    EXPECT_TRUE(client->receive());
    return client;
  };
  auto mine = listen(owner);
  auto theirs = listen(other);

  // The keys z and a are not in alphabetical order, and the extra fields are not ones a chat
  // needs: what is stored must come back just as it was sent.
  const std::string messages = R"([{"role":"user","parts":[{"type":"text","text":"hi"}],"z":1,"a":2}])";
  // The row claims the other member as its user although the owner saves it. Its id contains the
  // owner's user id, which keeps chats of different test members apart.
  const Json row{{"id", "chat-" + owner.userId},
                 {"user_id", other.userId},
                 {"firm_id", owner.firmId},
                 {"title", "hi"},
                 {"messages", Json::parse(messages)},
                 {"updated_at", "2025-06-10T10:00:00.000"}};
  const auto saved = backend.api(owner).upsert("assistant_chats", Json::array({row}));
  ASSERT_LT(saved.status, 300) << saved.body;
  const Json read = backend.api(owner).get("/rest/v1/assistant_chats?select=user_id,messages&id=eq." +
                                           row["id"].get<std::string>()).json();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]["user_id"], owner.userId);  // the forged owner is ignored
  EXPECT_EQ(read[0]["messages"].dump(), Json::parse(messages).dump());
  // The owner's listener hears of the insert, which shows that the channel works; without this,
  // the silence checked on the other connection would prove nothing.
  const auto told = mine->receive();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->at("event"), "INSERT");

  // Another user neither reads, overwrites nor hears it.
  EXPECT_EQ(backend.api(other).get("/rest/v1/assistant_chats?select=id").json(), Json::array());
  // Same id, another caller: the upsert must fail here instead of turning into an update of the
  // owner's row.
  Json takeover = row;
  takeover["title"] = "mine now";
  EXPECT_GE(backend.api(other).upsert("assistant_chats", Json::array({takeover})).status, 400);
  // The status of these two calls is not looked at. Whether they changed anything shows in the
  // title and the number of rows the owner reads afterwards.
  backend.api(other).patch("/rest/v1/assistant_chats?id=eq." + row["id"].get<std::string>(), {{"title", "x"}});
  backend.api(other).del("/rest/v1/assistant_chats?id=eq." + row["id"].get<std::string>());
  // Half a second of silence covers the owner's insert as well as the three attempts above.
  EXPECT_FALSE(theirs->receive(std::chrono::milliseconds(500)));
  const Json kept = backend.api(owner).get("/rest/v1/assistant_chats?select=title").json();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["title"], "hi");

  // A chat names the caller's firm or none.
  Json foreign = row;
  // A new id makes this an insert, so a refusal cannot come from a clash with the first chat.
  foreign["id"] = "chat2-" + owner.userId;
  foreign["firm_id"] = other.firmId;
  EXPECT_GE(backend.api(owner).upsert("assistant_chats", Json::array({foreign})).status, 400);
  foreign["firm_id"] = "";
  EXPECT_LT(backend.api(owner).upsert("assistant_chats", Json::array({foreign})).status, 300);
}

TEST(AssistantModel, SpeaksTheChatCompletionsFormAndReportsEachFailure) {
  FakeModel model;
  const std::string key = "sk-secret-7f3a91";
  // The process id in the name keeps test processes that run at the same time from writing to one
  // log.
  const std::string log = std::filesystem::temp_directory_path() / ("vantorel-model-log-" + std::to_string(getpid()));
  // The model gets one second to answer, which keeps the silent case below short. The server's
  // output goes to the log that is searched for the key at the end.
  const ServerProcess server(TestBackend::get().serverEnvironment({{"VANTOREL_ASSISTANT", "model"},
                                                                  {"VANTOREL_ASSISTANT_MODEL_URL", model.url()},
                                                                  {"VANTOREL_ASSISTANT_MODEL_KEY_FILE", modelKeyFile(key)},
                                                                  {"VANTOREL_ASSISTANT_MODEL", "local-7b"},
                                                                  {"VANTOREL_ASSISTANT_MODEL_SECONDS", "1"}}),
                             log);
  const Member member = TestBackend::get().newMember(0);
  const ApiClient api(server.port(), TestBackend::kApiKey, member.accessToken());

  // In this form the arguments are JSON inside a string, and the finish reason is "tool_calls".
  // The assistant's own answer must hold them as an object under input and say "tool_use".
  model.answer(200, R"({"choices": [{"message": {"content": "Looking.", "tool_calls": [{"id": "call_1",
      "type": "function", "function": {"name": "find_client", "arguments": "{\"query\": \"Alfa\"}"}}]},
      "finish_reason": "tool_calls"}]})");
  // Two user messages in a row, which should reach the model as one, joined by a line break.
  Json body{{"messages", Json::array({userText("Find"), userText("Alfa")})}, {"selected_client", "Beta"}};
  const auto answer = ask(api, body);
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.json()["content"], Json::parse(R"([{"type": "text", "text": "Looking."},
      {"type": "tool_use", "id": "call_1", "name": "find_client", "input": {"query": "Alfa"}}])"));
  EXPECT_EQ(answer.json()["stop_reason"], "tool_use");
  EXPECT_EQ(answer.json()["used"], 1);

  ASSERT_EQ(model.requests().size(), 1u);
  const std::string sent = model.requests()[0];
  EXPECT_NE(sent.find("POST /v1/chat/completions"), std::string::npos);
  EXPECT_NE(sent.find("Bearer " + key), std::string::npos);
  // The recorded request is raw HTTP, so the body starts four characters after the start of the
  // blank line, past both line ends.
  const Json sentBody = Json::parse(sent.substr(sent.find("\r\n\r\n") + 4));
  EXPECT_EQ(sentBody["model"], "local-7b");
  ASSERT_EQ(sentBody["messages"].size(), 2u);
  EXPECT_EQ(sentBody["messages"][0]["role"], "system");
  // The selected client travels in the system message; the user message is compared whole below
  // and does not contain it.
  EXPECT_NE(sentBody["messages"][0]["content"].get<std::string>().find("Beta"), std::string::npos);
  EXPECT_EQ(sentBody["messages"][1], (Json{{"role", "user"}, {"content", "Find\nAlfa"}}));
  std::vector<std::string> names;
  for (const Json& tool : sentBody["tools"]) names.push_back(tool["function"]["name"]);
  // Compared as a list, so the order of the tools counts as well as their names. The next check
  // relies on it, taking create_invoice at index 1.
  EXPECT_EQ(names, (std::vector<std::string>{"find_client", "create_invoice", "produce_atk_book",
                                             "prepare_declaration", "send_invoice_email", "whatsapp_invoice",
                                             "open_page"}));
  EXPECT_EQ(sentBody["tools"][1]["function"]["parameters"]["properties"].size(), 5u);

  // A refused key, a reply that is no completion and silence: 502, each
  // counted, for the model had the question.
  model.answer(401, R"({"error": "bad key"})");
  EXPECT_EQ(ask(api, request("x")).status, 502);
  model.answer(200, R"({"choices": []})");
  EXPECT_EQ(ask(api, request("x")).status, 502);
  model.answer(200, "{}", true);
  EXPECT_EQ(ask(api, request("x")).status, 502);
  // The first answer and the three failures make 4.
  EXPECT_EQ(usedBy(member.userId), 4);

  // Read after the refused key and the other failures, so that whatever was logged about them is
  // searched too.
  std::ifstream in(log);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.find(key), std::string::npos);
}

// The URL is set and just the key file cannot be read, so the answer has to name that setting. No
// question can go out without a key, and nothing is counted.
TEST(AssistantModel, WithoutAKeyAnswers503NamingTheSetting) {
  const ServerProcess server(TestBackend::get().serverEnvironment(
      {{"VANTOREL_ASSISTANT", "model"}, {"VANTOREL_ASSISTANT_MODEL_URL", "http://127.0.0.1:9/v1/chat/completions"},
       {"VANTOREL_ASSISTANT_MODEL_KEY_FILE", "/nonexistent/key"}}));
  const Member member = TestBackend::get().newMember(0);
  const auto answer = ask(ApiClient(server.port(), TestBackend::kApiKey, member.accessToken()), request("x"));
  EXPECT_EQ(answer.status, 503);
  EXPECT_NE(answer.body.find("VANTOREL_ASSISTANT_MODEL_KEY_FILE"), std::string::npos) << answer.body;
  EXPECT_EQ(usedBy(member.userId), 0);
}

namespace {

// A model endpoint that takes connections and never answers: the kernel
// completes them into the listening socket's queue, and nothing reads them.
class MuteModel {
 public:
  // Port 0 lets the system pick a free port, which url() reads back from the acceptor. Giving the
  // acceptor an endpoint also binds it and starts listening, so connections are accepted into the
  // queue from here on.
  MuteModel() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {}
  // Both schemes lead to the same port. With https the client starts a TLS handshake that gets no
  // reply, so it never comes to sending the question.
  std::string url(const char* scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) +
           "/v1/chat/completions";
  }

 private:
  // Declared before the acceptor, which is built on it and must be destroyed first.
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
};

// The assistant asked over a connection of its own, which gives up after a
// generous wait: a server that never answers fails the test, not hangs it.
RawAnswer askRaw(std::uint16_t port, const Member& member, const Json& body) {
  const std::string text = body.dump();
  RawConnection connection(port);
  // "Connection: close" has the server end the connection after its answer, which is how readToEnd
  // knows that it has everything. The length is that of the serialized text, in bytes.
  connection.send("POST /functions/v1/assistant HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\napikey: " +
                  std::string(TestBackend::kApiKey) + "\r\nAuthorization: Bearer " + member.accessToken() +
                  "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(text.size()) +
                  "\r\n\r\n" + text);
  const auto answers = answersIn(connection.readToEnd());
  // With no answer in the wait, a default one is returned, since front() on an empty list is
  // undefined.
  return answers.empty() ? RawAnswer{} : answers.front();
}

}  // namespace

// Connected to a model that never answers, in plain HTTP or during the TLS
// handshake, a call ends at its timeout with 502 and gives its place back:
// as many calls as there are places (one firm each), twice over, are all
// answered. A question sent in plain HTTP counts; one stuck in the handshake
// never reached the model and is given back.
TEST(AssistantModel, AModelThatNeverAnswersEndsEachCallAtItsTimeout) {
  const MuteModel model;
  for (const char* scheme : {"http", "https"}) {
    SCOPED_TRACE(scheme);
    // Four places for the model and eight workers: one round of four calls takes every place, and
    // the one-second limit keeps both rounds short.
    const ServerProcess server(TestBackend::get().serverEnvironment({{"VANTOREL_ASSISTANT", "model"},
                                                                    {"VANTOREL_ASSISTANT_MODEL_URL", model.url(scheme)},
                                                                    {"VANTOREL_ASSISTANT_MODEL_KEY_FILE", modelKeyFile("k")},
                                                                    {"VANTOREL_ASSISTANT_MODEL_SECONDS", "1"},
                                                                    {"VANTOREL_ASSISTANT_MODEL_SLOTS", "4"},
                                                                    {"VANTOREL_WORKERS", "8"}}));
    std::vector<Member> members;
    for (int i = 0; i < 4; ++i) members.push_back(TestBackend::get().newMember(0));
    // The second round finds places only if the first gave all of them back; one place lost in
    // round 0 would leave too few for four calls at once.
    for (int round = 0; round < 2; ++round) {
      std::vector<std::future<RawAnswer>> calls;
      for (const Member& member : members)
        calls.push_back(
            std::async(std::launch::async, [&, member] { return askRaw(server.port(), member, request("x")); }));
      for (auto& call : calls) {
        const RawAnswer answer = call.get();
        EXPECT_EQ(answer.status, 502) << "round " << round << ": " << answer.body;
      }
    }
    // Two rounds over http leave 2 for each member, while over https both questions are given back
    // and leave 0.
    for (const Member& member : members) EXPECT_EQ(usedBy(member.userId), std::string(scheme) == "http" ? 2 : 0);
    // After all the timeouts the server must still serve a member who never used the assistant.
    const Member other = TestBackend::get().newMember(1);
    const ApiClient otherApi(server.port(), TestBackend::kApiKey, other.accessToken());
    EXPECT_EQ(otherApi.get("/rest/v1/companies?select=id").status, 200);
  }
}

// Four firms fill every place of the model with calls to a model that takes
// them and answers none until the test lets them go. Meanwhile another
// firm's fiscal receipt, invoice read and table reads are answered, all
// before any of the waiting calls has ended; those end with 502 once the
// model lets them go, each counted (the model had the question).
TEST(AssistantModel, CallsWaitingOnASilentModelHoldNoWorkerOtherFirmsNeed) {
  SilentEndpoint model;
  auto& backend = TestBackend::get();
  const ServerProcess server(backend.serverEnvironment({{"VANTOREL_ASSISTANT", "model"},
                                                       {"VANTOREL_ASSISTANT_MODEL_URL", model.url()},
                                                       {"VANTOREL_ASSISTANT_MODEL_KEY_FILE", modelKeyFile("k")},
                                                       // only should the test stop early
                                                       {"VANTOREL_ASSISTANT_MODEL_SECONDS", "120"},
                                                       {"VANTOREL_ASSISTANT_MODEL_SLOTS", "4"},
                                                       {"VANTOREL_WORKERS", "8"}}));
  std::vector<Member> attackers;
  for (int i = 0; i < 4; ++i) attackers.push_back(backend.newMember(0));
  // Another firm with a registered till and a sale invoice to fiscalize.
  const Member other = backend.newMember(1);
  const std::string company = other.companies.at(0);
  const Member staff = backend.newMember(0);
  backend.admin({"make-staff", staff.email});
  db::Connection owner(backend.conninfo());
  // The number is drawn from the process id: 1234567 gives 810034567. It stays between 810000000
  // and 810099999, so it has nine digits whatever the id.
  owner.exec("update public.companies set nui = $2, name = 'Drita SH.P.K.' where id = $1",
             {company, std::to_string(810000000 + getpid() % 100000)});
  const ApiClient otherApi(server.port(), TestBackend::kApiKey, other.accessToken());
  // The staff member's token is used here, not that of the company's own member, and make-staff
  // has to run first. Fiscalizing below depends on this step.
  ASSERT_EQ(ApiClient(server.port(), TestBackend::kApiKey, staff.accessToken())
                .post("/functions/v1/fiscal-onboard",
                      Json{{"company_id", company}, {"environment", "test"}, {"branch_id", 3}, {"pos_id", 12},
                           {"operator_id", "op1"}, {"location", "Prishtinë"}, {"fiscalization_no", "FK-1"},
                           {"mode", "generate"}})
                .status,
            200);
  ASSERT_EQ(otherApi.post("/rest/v1/invoices",
                          Json{{"id", company + "-inv"}, {"company_id", company}, {"kind", "sale"},
                               {"number", "2026-1"}, {"date", "2026-05-04"}, {"status", "issued"},
                               {"lines", Json::array({Json{{"id", "l"}, {"description", "Miell 25 kg"},
                                                           {"quantity", 2}, {"unit", "thes"}, {"unit_price", 14},
                                                           {"discount_percent", 0}, {"vat_rate", "reduced"}}})}})
                .status,
            201);

  // A future from std::async waits for its thread when it is destroyed. Should an assertion end
  // the test early, it would be held up here until the calls run into their time limit.
  std::vector<std::future<RawAnswer>> waiting;
  for (const Member& attacker : attackers)
    waiting.push_back(
        std::async(std::launch::async, [&, attacker] { return askRaw(server.port(), attacker, request("x")); }));
  // The checks below mean something only while all four places are taken, so the test waits until
  // the model holds four calls.
  ASSERT_TRUE(eventually([&] { return model.held() == 4; })) << "the model's places were never all taken";

  const HttpAnswer fiscalized = otherApi.post(
      "/functions/v1/fiscalize", Json{{"invoice_id", company + "-inv"}, {"type", "sale"}, {"payment_type", "cash"}});
  EXPECT_EQ(fiscalized.status, 200) << fiscalized.body;
  // Reading an invoice from a PDF is a heavier request than a table read, and it must be answered
  // during the wait as well.
  const HttpAnswer read = otherApi.post("/functions/v1/read-invoice",
                                        Json{{"company_id", company}, {"kind", "sale"}, {"file_name", "invoice.pdf"},
                                             {"media_type", "application/pdf"},
                                             {"pdf_base64", base64Encode(sampleInvoice("english-sale.pdf"))}});
  EXPECT_EQ(read.status, 200) << read.body;
  EXPECT_EQ(otherApi.get("/rest/v1/invoices?select=id&company_id=eq." + company).json().size(), 1u);
  // A stranger's call is turned away at once too.
  EXPECT_EQ(ApiClient(server.port(), TestBackend::kApiKey, "forged.token.here")
                .post("/functions/v1/assistant", request("x"))
                .status,
            401);
  // A wait of zero seconds only asks for the state: timeout means that the call is still running.
  for (auto& call : waiting)
    EXPECT_EQ(call.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "a call on the silent model ended before the other firm was answered";

  // Has to come before get(), which would otherwise block until the 120 seconds are over.
  model.release();
  for (auto& call : waiting) EXPECT_EQ(call.get().status, 502);
  for (const Member& attacker : attackers) EXPECT_EQ(usedBy(attacker.userId), 1);
  EXPECT_EQ(otherApi.get("/rest/v1/companies?select=id").status, 200);
}

// Many requests at once with only a few answers left in the month: the
// model is asked no more often than the quota allows.
TEST(AssistantModel, ConcurrentRequestsNeverAskTheModelPastTheQuota) {
  FakeModel model;
  model.answer(200, R"({"choices": [{"message": {"content": "Yes."}}]})");
  // With 32 places and 32 workers for 20 requests, neither can hold a call back, so a 429 has to
  // come from the quota of 5.
  const ServerProcess server(TestBackend::get().serverEnvironment({{"VANTOREL_ASSISTANT", "model"},
                                                                  {"VANTOREL_ASSISTANT_MODEL_URL", model.url()},
                                                                  {"VANTOREL_ASSISTANT_MODEL_KEY_FILE", modelKeyFile("k")},
                                                                  {"VANTOREL_ASSISTANT_MODEL_SLOTS", "32"},
                                                                  {"VANTOREL_ASSISTANT_QUOTA", "5"},
                                                                  {"VANTOREL_WORKERS", "32"}}));
  const Member member = TestBackend::get().newMember(0);
  const ApiClient api(server.port(), TestBackend::kApiKey, member.accessToken());
  std::vector<std::future<HttpAnswer>> answers;
  for (int i = 0; i < 20; ++i)
    answers.push_back(std::async(std::launch::async, [&] { return ask(api, request("x")); }));
  int answered = 0;
  for (auto& future : answers) {
    const HttpAnswer answer = future.get();
    if (answer.status == 200) ++answered;
    else EXPECT_EQ(answer.status, 429) << answer.body;
  }
  EXPECT_EQ(answered, 5);
  // The model's own record shows that the quota is claimed before the question goes out. Counting
  // only after the reply would also end at five answers, but could have asked the model up to 20
  // times.
  EXPECT_EQ(model.requests().size(), 5u);
  EXPECT_EQ(usedBy(member.userId), 5);
}

}  // namespace vts::test
