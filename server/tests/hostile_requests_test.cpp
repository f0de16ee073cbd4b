#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

struct HostileRequest {
  const char* what;
  http::verb method;
  std::string target;
  bool withKey;
  std::string body;
  int status;
};

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The server still answers, and answered `answer` with an error object that is valid JSON.
void expectErrorObject(const HttpAnswer& answer, int status, const std::string& what) {
  EXPECT_EQ(answer.status, status) << what << ": " << answer.body;
  if (answer.body.empty()) return;
  Json parsed;
  EXPECT_NO_THROW(parsed = Json::parse(answer.body)) << what << ": " << answer.body;
}

bool serverAlive() { return httpGet(TestBackend::get().port(), "/health").status == 200; }

using Socket = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;

// A realtime socket of our own, for text the test client would not send.
void openRealtime(Socket& ws) {
  boost::asio::ip::tcp::resolver resolver(ws.get_executor());
  boost::asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(TestBackend::get().port())));
  ws.handshake("127.0.0.1", std::string("/realtime/v1/websocket?apikey=") + TestBackend::kApiKey);
  ws.text(true);
}

}  // namespace

// Each of these once ended the server process: invalid UTF-8 quoted in an
// error message, and JSON nested deep enough to exhaust a thread's stack.
TEST(HostileRequests, MalformedTextAndDeepNestingAreRefusedAndTheServerStays) {
  auto& backend = TestBackend::get();
  const std::vector<HostileRequest> table = {
      {"invalid UTF-8 in a signed link path", http::verb::get, "/storage/v1/object/sign/applications/%ff//x", false,
       "", 400},
      {"invalid UTF-8 as a table name", http::verb::get, "/rest/v1/%ff", true, "", 404},
      {"invalid UTF-8 in a filter", http::verb::get, "/rest/v1/partners?id=%ff.x", true, "", 400},
      {"invalid UTF-8 as a procedure name", http::verb::post, "/rest/v1/rpc/%ff", true, "{}", 404},
      {"invalid UTF-8 as a grant type", http::verb::post, "/auth/v1/token?grant_type=%ff", true, "{}", 400},
      {"invalid UTF-8 as a function name", http::verb::post, "/functions/v1/%ff%fe", true, "{}", 404},
      {"invalid UTF-8 in a column name", http::verb::get, "/rest/v1/partners?select=%c3%28", true, "", 400},
      // Deep, yet within the 64 KiB anyone may send without a session.
      {"deep JSON to a procedure", http::verb::post, "/rest/v1/rpc/accountant_invite_info", true, nested(30000), 400},
      {"deep JSON as a row, anonymous", http::verb::post, "/rest/v1/partners", true, nested(30000), 400},
      {"deep JSON inside a row", http::verb::post, "/rest/v1/partners", true,
       R"({"id":"x","company_id":)" + nested(300) + "}", 400},
      {"deep JSON to sign-up", http::verb::post, "/auth/v1/signup", true, nested(10000), 400},
      {"deep JSON to a function", http::verb::post, "/functions/v1/accountant-invite", true, nested(10000), 400},
      {"deep JSON to a storage removal", http::verb::delete_, "/storage/v1/object/applications", true,
       nested(10000), 400},
      {"an escape cut short at the end of the query", http::verb::get, "/rest/v1/partners?id=eq.%4", true, "", 400},
      {"a lone percent sign ending the path", http::verb::get, "/rest/v1/partners%", true, "", 400},
      {"an escape that is not hexadecimal", http::verb::get, "/rest/v1/partners?id=eq.%zz1", true, "", 400},
      {"a scalar as the rows", http::verb::post, "/rest/v1/partners", true, "17", 400},
      {"rows of different keys", http::verb::post, "/rest/v1/partners", true,
       R"([{"id":"a","company_id":"c"},{"id":"b"}])", 400},
  };
  for (const auto& request : table) {
    Headers headers;
    if (request.withKey) headers.emplace_back("apikey", TestBackend::kApiKey);
    headers.emplace_back("Content-Type", "application/json");
    expectErrorObject(httpRequest(backend.port(), request.method, request.target, headers, request.body),
                      request.status, request.what);
    ASSERT_TRUE(serverAlive()) << "after " << request.what;
  }
}

// Bytes that are not UTF-8 in what a signed-in caller names: a clean 400,
// never the database's own text quoting them.
TEST(HostileRequests, InvalidUtf8InStorageNamesIsRefusedInPlainWords) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  const std::vector<HostileRequest> table = {
      {"in a path to sign", http::verb::post, "/storage/v1/object/sign/applications/%ff", true, "{}", 400},
      {"as a bucket to sign in", http::verb::post, "/storage/v1/object/sign/%ff/a.pdf", true, "{}", 400},
      {"as a bucket to upload to", http::verb::post, "/storage/v1/object/%ff/a.pdf", true, "x", 400},
      {"in a path to upload", http::verb::post, "/storage/v1/object/applications/x/%ff.pdf", true, "x", 400},
  };
  for (const auto& request : table) {
    auto headers = backend.api(member).headers();
    headers.emplace_back("Content-Type", "application/json");
    const auto answer = httpRequest(backend.port(), request.method, request.target, headers, request.body);
    expectErrorObject(answer, request.status, request.what);
    EXPECT_EQ(answer.body.find("byte sequence"), std::string::npos) << request.what << ": " << answer.body;
    EXPECT_EQ(answer.body.find("UTF8"), std::string::npos) << request.what << ": " << answer.body;
  }
  EXPECT_EQ(backend.api(backend.newMember(1)).get("/rest/v1/partners?select=id").status, 200);
}

TEST(HostileRequests, AWriteOfTooManyRowsIsRefusedBeforeTheDatabase) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  std::string rows = "[";
  for (int i = 0; i <= 10000; ++i) {
    rows += (i ? ",{\"id\":\"r" : "{\"id\":\"r") + std::to_string(i) + "\",\"company_id\":\"" + member.companies[0] +
            "\"}";
  }
  rows += "]";
  auto headers = backend.api(member).headers();
  headers.emplace_back("Content-Type", "application/json");
  const auto answer = httpRequest(backend.port(), http::verb::post, "/rest/v1/partners", headers, rows);
  EXPECT_EQ(answer.status, 413) << answer.body;
  EXPECT_EQ(answer.json().at("message"), "A write takes at most 10000 rows");
  EXPECT_EQ(backend.api(member).get("/rest/v1/partners?select=id").json(), Json::array());
}

TEST(HostileRequests, RealtimeQuotesOnlyAShortPrefixAndRefusesDeepMessages) {
  auto& backend = TestBackend::get();
  RealtimeClient client(backend.port(), TestBackend::kApiKey);
  client.send(Json{{"type", std::string(100000, 'x')}});
  auto reply = client.receive();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->at("type"), "error");
  EXPECT_LT(reply->dump().size(), 600u);

  client.send(Json{{"type", 5}, {"channel", 7}});
  reply = client.receive();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->at("message"), "unknown message type \"\"");

  // Nested far past the limit, sent as raw text.
  boost::asio::io_context io;
  Socket ws(io);
  openRealtime(ws);
  ws.write(boost::asio::buffer(R"({"type":"join","channel":"c","listeners":)" + nested(50000) + "}"));
  boost::beast::flat_buffer buffer;
  ws.read(buffer);
  const Json answer = Json::parse(boost::beast::buffers_to_string(buffer.data()));
  EXPECT_EQ(answer.at("type"), "error");
  EXPECT_EQ(answer.at("message"), "a message nests deeper than 256 levels");
  EXPECT_TRUE(serverAlive());
}

// A client that sends without ever reading has its replies queued; past the
// socket's bound the server closes it instead of holding them all.
TEST(HostileRequests, RealtimeClosesAClientThatNeverReads) {
  boost::asio::io_context io;
  Socket ws(io);
  openRealtime(ws);
  // Each message draws an error reply of about 330 bytes: 100,000 of them are
  // far more than the bound and the sockets' buffers together.
  const std::string message = Json{{"type", std::string(300, 'x')}}.dump();
  std::size_t sent = 0;
  boost::beast::error_code error;
  for (; sent < 100000 && !error; ++sent) ws.write(boost::asio::buffer(message), error);

  // Reading now drains what was sent before the close, then ends; a read
  // that waits seconds means the server kept the socket open.
  std::size_t replies = 0;
  boost::beast::flat_buffer buffer;
  bool stalled = false;
  while (!error && !stalled) {
    bool done = false;
    ws.async_read(buffer, [&](boost::beast::error_code failure, std::size_t) {
      error = failure;
      done = true;
    });
    io.restart();
    io.run_for(std::chrono::seconds(5));
    stalled = !done;
    buffer.consume(buffer.size());
    if (done && !error) ++replies;
  }
  EXPECT_FALSE(stalled) << "the socket stayed open after " << replies << " replies";
  EXPECT_LT(replies, sent);
  EXPECT_TRUE(serverAlive());
}

}  // namespace vts::test
