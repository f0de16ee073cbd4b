/*
 * Checks what the server refuses, how early, and what it costs in memory and connections. The
 * admission tests call admit directly on a header without a body; most others write raw bytes over
 * a RawConnection and read until the server closes, which allows half-sent requests and
 * contradictory framing. HttpLimits uses the shared server, tests with settings or memory readings
 * of their own start a ServerProcess, and HttpLimitsFailures runs an HttpServer in this process
 * with handlers that throw. These fixtures end by asking for one more answer, so a test that
 * brought its server down fails too.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "http/http_server.h"
#include "http/request_limits.h"
#include "util/client_key.h"
#include "support/process_memory.h"
#include "support/raw_connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

namespace http = boost::beast::http;

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;
// Compared whole, so the text of a thrown exception, such as "handler failed", must not reach the
// client.
constexpr const char* kInternalError =
    R"({"code":"internal_error","message":"Internal server error","details":null,"hint":null})";

// A request's header block as a client writes it: request line, host, the
// given fields, blank line.
std::string header(const std::string& requestLine, const std::vector<std::string>& fields = {}) {
  // The block always ends in the blank line that completes it; a test that wants an unfinished
  // header has to write the bytes itself, as `silent` does.
  std::string out = requestLine + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const auto& field : fields) out += field + "\r\n";
  return out + "\r\n";
}

std::string keyField() { return std::string("apikey: ") + TestBackend::kApiKey; }

std::string lengthField(std::uint64_t length) { return "Content-Length: " + std::to_string(length); }

// What the server answers to `bytes` before it closes the connection.
std::vector<RawAnswer> exchange(std::uint16_t port, const std::string& bytes) {
  // Returns only when the server closes the connection. The last request in `bytes` should
  // therefore ask for "Connection: close" or be one the server refuses and closes on; otherwise
  // the call lasts until the header timeout ends the idle connection.
  RawConnection connection(port);
  connection.send(bytes);
  return answersIn(connection.readToEnd());
}

// Whether a request sent at once on `connection` is answered: a connection
// over a cap is closed before it is read.
bool served(RawConnection& connection) {
  // With "Connection: close" the server ends the connection after its answer as well, so the read
  // returns in both cases and only the presence of an answer tells them apart.
  connection.send(header("GET /health", {"Connection: close"}));
  return !answersIn(connection.readToEnd()).empty();
}

Json jsonOf(const RawAnswer& answer) { return Json::parse(answer.body); }

BeastRequest headerOnly(http::verb method, const std::string& target, bool withKey = true) {
  // 11 is HTTP/1.1. No body is attached, because admission is decided from the header alone.
  BeastRequest request(method, target, 11);
  if (withKey) request.set("apikey", TestBackend::kApiKey);
  return request;
}

}  // namespace

TEST(HttpLimitsAdmission, ALargeBodyNeedsALiveSessionFromItsHeader) {
  // Stands in for the session lookup: the token "live" belongs to a user, any other token to
  // nobody.
  const SessionProbe probe = [](std::string_view token) {
    return token == "live" ? std::optional<std::string>("user-1") : std::nullopt;
  };
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string target;
    int refusal;  // 0: admitted
    std::uint64_t limit;
  };
  // Exactly what the read-invoice route takes, so the live session is admitted at the limit and
  // the refusals of that route come from the missing session, not from the size.
  const std::string big = std::to_string(6 * kMiB);
  // A session is asked for only when a large length is announced. A length of 100 passes with the
  // route's full limit; a chunked body announces none, so it passes but is held to 64 KiB. Sign-up
  // takes no more than 64 KiB from anyone, so it needs no session, and admission gives its limit
  // without comparing the length.
  const std::vector<Case> cases = {
      {"no session, large length", {{"Content-Length", big}}, "/functions/v1/read-invoice", 401, 0},
      {"ended session", {{"Authorization", "Bearer ended"}, {"Content-Length", big}}, "/functions/v1/read-invoice",
       401, 0},
      {"not a bearer", {{"Authorization", "Basic live"}, {"Content-Length", big}}, "/storage/v1/object/b/a.pdf", 401,
       0},
      {"no session, table write", {{"Content-Length", big}}, "/rest/v1/partners", 401, 0},
      {"live session", {{"Authorization", "Bearer live"}, {"Content-Length", big}}, "/functions/v1/read-invoice", 0,
       6 * kMiB},
      {"no session, small length", {{"Content-Length", "100"}}, "/functions/v1/read-invoice", 0, 6 * kMiB},
      {"no session, chunked", {{"Transfer-Encoding", "chunked"}}, "/functions/v1/read-invoice", 0, 64 * kKiB},
      {"no session, small route", {{"Content-Length", big}}, "/auth/v1/signup", 0, 64 * kKiB},
  };
  for (const auto& c : cases) {
    BeastRequest request = headerOnly(http::verb::post, c.target);
    for (const auto& [name, value] : c.fields) request.set(name, value);
    const Admission admission = admit(request, TestBackend::kApiKey, probe);
    if (c.refusal) {
      ASSERT_TRUE(admission.refusal) << c.what;
      EXPECT_EQ(admission.refusal->status, c.refusal) << c.what;
      continue;
    }
    EXPECT_FALSE(admission.refusal) << c.what;
    EXPECT_EQ(admission.bodyLimit, c.limit) << c.what;
  }
}

TEST(HttpLimitsAdmission, AUsersDocumentsToReadAreBoundedFromTheirHeaders) {
  // The text after "live-" is the user: "live-a" gives "a", "live-b" gives "b", so each letter is
  // counted as a user of its own.
  const SessionProbe probe = [](std::string_view token) {
    return token.starts_with("live-") ? std::optional<std::string>(std::string(token.substr(5))) : std::nullopt;
  };
  // Two documents at a time for each user.
  const auto reads = InFlight::make(2);
  const auto send = [&](const std::string& token, const std::string& target = "/functions/v1/read-invoice") {
    BeastRequest request = headerOnly(http::verb::post, target);
    request.set("Authorization", "Bearer " + token);
    request.set("Content-Length", std::to_string(kMiB));
    return admit(request, TestBackend::kApiKey, probe, reads.get());
  };
  // Both admissions are kept in variables because each owns its `place`; a dropped one would give
  // the place back and the third request would get in.
  Admission first = send("live-a");
  Admission second = send("live-a");
  ASSERT_FALSE(first.refusal);
  ASSERT_FALSE(second.refusal);
  EXPECT_TRUE(first.place && second.place);

  const Admission third = send("live-a");
  ASSERT_TRUE(third.refusal);
  EXPECT_EQ(third.refusal->status, 503);
  EXPECT_NE(third.refusal->body.find("\"error\""), std::string::npos) << third.refusal->body;
  // A refusal for want of a place comes with `retry`, which asks for the place again later. It
  // fails here, while the first two still hold theirs.
  ASSERT_TRUE(third.retry);
  EXPECT_FALSE(third.retry());
  // Another user, and the same user's other routes, are not held back.
  EXPECT_FALSE(send("live-b").refusal);
  // Only the document reading route counts against the places: an upload by the same user is
  // admitted while both are taken, and carries no place.
  const Admission upload = send("live-a", "/storage/v1/object/b/a.pdf");
  EXPECT_FALSE(upload.refusal);
  EXPECT_FALSE(upload.place);

  // Giving back one place is enough for the refused request to go on, without a new admission.
  first.place.reset();
  EXPECT_TRUE(third.retry());
}

TEST(HttpLimitsAdmission, EachRouteHasItsBodyLimit) {
  struct Case {
    http::verb method;
    std::string target;
    std::uint64_t limit;
  };
  // The limit follows from method and decoded path together. Signing a link lies under the storage
  // object path but gets 64 KiB where an upload gets 20 MiB, and a table takes 16 MiB by POST or
  // PATCH but 64 KiB by GET or DELETE. A path that is no known route, such as
  // `/rest/v1/companies/more`, falls back to 64 KiB.
  const std::vector<Case> cases = {
      {http::verb::post, "/auth/v1/signup", 64 * kKiB},
      {http::verb::post, "/auth/v1/token?grant_type=password", 64 * kKiB},
      {http::verb::put, "/auth/v1/user", 64 * kKiB},
      {http::verb::post, "/functions/v1/notify-signup", 1 * kMiB},
      {http::verb::post, "/functions/v1/send-invoice", 16 * kMiB},
      {http::verb::post, "/rest/v1/rpc/is_staff", 1 * kMiB},
      {http::verb::post, "/rest/v1/rpc%2Fis_staff", 1 * kMiB},  // the router decodes the path too
      {http::verb::post, "/storage/v1/object/applications/firm/a.pdf", 20 * kMiB},
      {http::verb::put, "/storage/v1/object/applications/firm/a.pdf", 20 * kMiB},
      {http::verb::post, "/storage/v1/object/sign/applications/firm/a.pdf", 64 * kKiB},
      {http::verb::delete_, "/storage/v1/object/applications", 64 * kKiB},
      {http::verb::post, "/rest/v1/companies", 16 * kMiB},
      {http::verb::patch, "/rest/v1/companies?id=eq.1", 16 * kMiB},
      {http::verb::get, "/rest/v1/companies?select=*", 64 * kKiB},
      {http::verb::delete_, "/rest/v1/companies?id=eq.1", 64 * kKiB},
      {http::verb::post, "/rest/v1/companies/more", 64 * kKiB},
      {http::verb::post, "/nowhere", 64 * kKiB},
  };
  for (const auto& c : cases) {
    const Admission admission = admit(headerOnly(c.method, c.target), TestBackend::kApiKey);
    EXPECT_FALSE(admission.refusal) << c.target;
    EXPECT_EQ(admission.bodyLimit, c.limit) << http::to_string(c.method) << " " << c.target;
  }
}

TEST(HttpLimitsAdmission, OnlyTheLinkRoutesGoWithoutTheKey) {
  struct Case {
    http::verb method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> fields;
    bool admitted;
  };
  // The exemption belongs to a method and path together: GET /health needs no key, HEAD /health
  // does, and the verify and signed link paths are exempt for GET but not for POST. `/%68ealth`
  // decodes to `/health` and counts as that. The last three rows show that the key must match
  // whole: one character too many or an empty value is refused like a missing key.
  const std::vector<Case> cases = {
      {http::verb::get, "/health", {}, true},
      {http::verb::get, "/%68ealth", {}, true},
      {http::verb::get, "/auth/v1/verify?type=recovery&token=t&redirect_to=x", {}, true},
      {http::verb::get, "/storage/v1/object/sign/applications/firm/a.pdf?token=t", {}, true},
      // Upgrades carry the key in the query; the upgrade check reads it there.
      {http::verb::get,
       "/realtime/v1/websocket?apikey=x",
       {{"Connection", "Upgrade"}, {"Upgrade", "websocket"}, {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
        {"Sec-WebSocket-Version", "13"}},
       true},
      {http::verb::get, "/", {}, true},
      {http::verb::get, "/capture.js", {}, true},
      {http::verb::head, "/health", {}, false},
      {http::verb::post, "/", {}, false},
      {http::verb::post, "/functions/v1/capture-upload", {}, false},
      {http::verb::post, "/auth/v1/verify", {}, false},
      {http::verb::post, "/storage/v1/object/sign/applications/firm/a.pdf", {}, false},
      {http::verb::get, "/rest/v1/companies", {}, false},
      {http::verb::post, "/auth/v1/signup", {{"apikey", std::string(TestBackend::kApiKey) + "x"}}, false},
      {http::verb::post, "/auth/v1/signup", {{"apikey", "test-publishable"}}, false},
      {http::verb::post, "/auth/v1/signup", {{"apikey", ""}}, false},
  };
  for (const auto& c : cases) {
    BeastRequest request = headerOnly(c.method, c.target, false);
    for (const auto& [name, value] : c.fields) request.set(name, value);
    const Admission admission = admit(request, TestBackend::kApiKey);
    if (c.admitted) {
      EXPECT_FALSE(admission.refusal) << c.target;
      // What goes without the key may not carry a body at all.
      EXPECT_EQ(admission.bodyLimit, 0u) << c.target;
      continue;
    }
    ASSERT_TRUE(admission.refusal) << http::to_string(c.method) << " " << c.target;
    EXPECT_EQ(admission.refusal->status, 401);
    EXPECT_EQ(admission.refusal->body,
              R"({"code":"invalid_api_key","message":"Invalid API key","details":null,"hint":null})");
  }
}

// Hostile requests to the shared server; it must still answer afterwards.
class HttpLimits : public ::testing::Test {
 protected:
  // Runs after each test of the fixture, so the test whose request stopped the server is the one
  // that fails.
  void TearDown() override { EXPECT_EQ(httpGet(port(), "/health").status, 200); }
  static std::uint16_t port() { return TestBackend::get().port(); }
};

TEST_F(HttpLimits, ARequestWithoutTheKeyIsRefusedBeforeItsBodyIsSent) {
  // 60 MiB announced, none of it sent: the answer comes without waiting for it.
  for (const std::vector<std::string>& key : {std::vector<std::string>{}, {"apikey: wrong"}}) {
    // The loop runs once with no key field and once with a wrong key; both must look the same to
    // the client.
    std::vector<std::string> fields = key;
    fields.push_back("Content-Type: application/json");
    fields.push_back(lengthField(60 * kMiB));
    const auto answers = exchange(port(), header("POST /auth/v1/signup", fields));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 401);
    EXPECT_EQ(jsonOf(answers[0])["code"], "invalid_api_key");
  }
}

TEST_F(HttpLimits, ABodyLongerThanItsRouteTakesIsRefusedFromItsLength) {
  struct Case {
    std::string requestLine;
    std::uint64_t limit;
  };
  const std::vector<Case> cases = {
      {"POST /auth/v1/signup", 64 * kKiB},
      {"POST /functions/v1/notify-signup", 1 * kMiB},
      {"POST /functions/v1/read-invoice", 6 * kMiB},
      {"POST /rest/v1/rpc/is_staff", 1 * kMiB},
      {"POST /storage/v1/object/applications/firm/a.pdf", 20 * kMiB},
      {"POST /rest/v1/companies", 16 * kMiB},
      {"GET /health", 0},
  };
  for (const auto& c : cases) {
    // Only the header is sent, announcing one byte more than the route takes: 65537 for sign-up, 1
    // for /health, which takes no body. An answer at all shows that the server judged the length
    // without waiting for the bytes.
    const auto answers = exchange(port(), header(c.requestLine, {keyField(), lengthField(c.limit + 1)}));
    ASSERT_EQ(answers.size(), 1u) << c.requestLine;
    EXPECT_EQ(answers[0].status, 413) << c.requestLine;
    EXPECT_EQ(jsonOf(answers[0])["code"], "payload_too_large");
    EXPECT_EQ(jsonOf(answers[0])["message"], "The body is larger than " + std::to_string(c.limit) + " bytes");
  }
}

TEST_F(HttpLimits, AChunkedBodyIsCutOffWhereItPassesTheLimit) {
  RawConnection connection(port());
  connection.send(header("POST /auth/v1/signup", {keyField(), "Transfer-Encoding: chunked"}));
  // 2000 is hexadecimal for 8192, so each chunk carries 8 KiB. Eight of them make exactly the
  // 65536 bytes sign-up takes; the ninth passes the limit, and no length in the header could have
  // told so beforehand.
  const std::string chunk = "2000\r\n" + std::string(8 * kKiB, ' ') + "\r\n";
  for (int i = 0; i < 10; ++i) connection.send(chunk);  // 80 KiB
  connection.send("0\r\n\r\n");
  const auto answers = answersIn(connection.readToEnd());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 413);
  EXPECT_EQ(jsonOf(answers[0])["message"], "The body is larger than 65536 bytes");
}

TEST_F(HttpLimits, ContradictoryOrAbsurdFramingIsAnswered400) {
  // Chunked together with a length, in either order; lengths that are no number, negative or too
  // large for 64 bits; and two lengths that disagree. Each leaves open where the body ends, and so
  // where the next request on the connection begins.
  const std::vector<std::vector<std::string>> framings = {
      {"Transfer-Encoding: chunked", lengthField(5)},
      {lengthField(5), "Transfer-Encoding: chunked"},
      {"Content-Length: abc"},
      {"Content-Length: -1"},
      {"Content-Length: 99999999999999999999999"},
      {lengthField(5), lengthField(6)},
  };
  for (const auto& framing : framings) {
    std::vector<std::string> fields = {keyField()};
    fields.insert(fields.end(), framing.begin(), framing.end());
    // The trailing bytes are a complete body under both readings: an empty chunked one, and one of
    // exactly five bytes. The server therefore has nothing to wait for, and the 400 comes from the
    // framing itself. One answer also means that the bytes were not taken for a second request.
    const auto answers = exchange(port(), header("POST /rest/v1/partners", fields) + "0\r\n\r\n");
    ASSERT_EQ(answers.size(), 1u) << framing.front();
    EXPECT_EQ(answers[0].status, 400) << framing.front();
    EXPECT_EQ(jsonOf(answers[0])["code"], "bad_request") << framing.front();
  }
}

TEST_F(HttpLimits, ABodyOfExactlyTheLimitIsRead) {
  Json body{{"email", "at-the-limit@test.vantorel"}, {"password", "short"}, {"data", {{"pad", ""}}}};
  // The body is measured with an empty pad and filled up with the difference. Each 'x' adds
  // exactly one byte to the JSON, since it needs no escape.
  body["data"]["pad"] = std::string(64 * kKiB - body.dump().size(), 'x');
  ASSERT_EQ(body.dump().size(), 64 * kKiB);
  const auto answers = exchange(
      port(), header("POST /auth/v1/signup", {keyField(), "Connection: close", lengthField(64 * kKiB)}) + body.dump());
  ASSERT_EQ(answers.size(), 1u);
  // The complaint about the password comes from the sign-up itself, which shows that the body was
  // read to its end and parsed.
  EXPECT_EQ(answers[0].status, 422) << answers[0].body;
  EXPECT_EQ(jsonOf(answers[0])["code"], "weak_password");
}

TEST_F(HttpLimits, AHeaderOverTheLimitIsAnswered431) {
  const std::string big(10 * kKiB, 'a');
  // The same 10 KiB once in a field and once in the request line: both count towards the header
  // limit.
  for (const std::string& request : {header("GET /health", {"X-Filler: " + big}), header("GET /health?" + big)}) {
    const auto answers = exchange(port(), request);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 431);
    EXPECT_EQ(jsonOf(answers[0])["code"], "request_header_fields_too_large");
  }
}

TEST_F(HttpLimits, AHeadAnswerCarriesNoBody) {
  // The next answer on the connection must follow the HEAD answer's header
  // directly: a body there would be read as the start of the next answer.
  const auto answers =
      exchange(port(), header("HEAD /rest/v1/companies", {keyField()}) + header("GET /health", {"Connection: close"}));
  // Both requests go out in one write, so the second answer is parsed from the bytes right after
  // the first.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, 405);
  EXPECT_EQ(answers[0].body, "");
  EXPECT_EQ(answers[1].status, 200);
  EXPECT_EQ(answers[1].body, R"({"status":"ok"})");

  // A refusal for the missing key is written on another path than the router's 405 and has to
  // leave out the body too.
  const auto refused = exchange(port(), header("HEAD /rest/v1/companies"));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].status, 401);
  EXPECT_EQ(refused[0].body, "");
}

TEST_F(HttpLimits, ARequestThatMakesTheRouterFailIsAnswered) {
  // An invalid UTF-8 byte in a text the router echoes in its error message.
  const auto answers =
      exchange(port(), header("POST /auth/v1/token?grant_type=%FF", {keyField(), "Connection: close"}));
  ASSERT_EQ(answers.size(), 1u);
  // Any error status will do; what counts is that an answer arrives although building the message
  // can fail.
  EXPECT_GE(answers[0].status, 400);
}

// A server of the test's own with small connection caps and a short header
// timeout; its clients connect from several loopback addresses.
class HttpLimitsConnections : public ::testing::Test {
 protected:
  // A test that needs its connections to stay open for longer passes a larger timeout through a
  // derived fixture.
  explicit HttpLimitsConnections(int headerTimeoutSeconds = 1) : headerTimeoutSeconds_(headerTimeoutSeconds) {}
  void SetUp() override {
    // Each test gets a fresh process, so its caps of 5 per address and 8 in all start from zero.
    // Connections that a test holds are locals of its body and are gone before TearDown asks for
    // /health.
    server_ = std::make_unique<ServerProcess>(
        TestBackend::get().serverEnvironment({{"VANTOREL_CONNECTIONS_PER_ADDRESS", "5"},
                                              {"VANTOREL_MAX_CONNECTIONS", "8"},
                                              {"VANTOREL_HEADER_TIMEOUT_SECONDS",
                                               std::to_string(headerTimeoutSeconds_)}}));
  }
  void TearDown() override { EXPECT_EQ(httpGet(port(), "/health").status, 200); }

  std::uint16_t port() const { return server_->port(); }

  // `count` connections from `from` that send no complete header, every
  // other one part of a header.
  std::vector<std::unique_ptr<RawConnection>> silent(int count, const std::string& from) const {
    // The caller has to keep the result, since destroying a connection closes it and frees its
    // place. For a count of 5, the second and fourth send part of a header and the other three
    // send nothing.
    std::vector<std::unique_ptr<RawConnection>> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(std::make_unique<RawConnection>(port(), from));
      if (i % 2 == 1) out.back()->send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    return out;
  }

  int headerTimeoutSeconds_;
  std::unique_ptr<ServerProcess> server_;
};

// The silent connections stay held while the test judges the next ones,
// however slowly a loaded machine opens them.
class HttpLimitsHeldConnections : public HttpLimitsConnections {
 protected:
  // Five seconds instead of one.
  HttpLimitsHeldConnections() : HttpLimitsConnections(5) {}
};

TEST_F(HttpLimitsHeldConnections, AnAddressOverItsCapIsClosedWhileOthersAreServed) {
  auto held = silent(5, "127.0.0.1");
  // The sixth connection from this address, with three places of the total still free, so it is
  // the cap per address that closes it.
  RawConnection over(port(), "127.0.0.1");
  EXPECT_FALSE(served(over));

  RawConnection elsewhere(port(), "127.0.0.2");
  EXPECT_TRUE(served(elsewhere));

  // The silent ones end at the header timeout, and the address is served again.
  for (auto& connection : held) EXPECT_TRUE(connection->closedByServer());
  // Opened only after all five have been closed; before that the address would still be at its
  // cap.
  RawConnection again(port(), "127.0.0.1");
  EXPECT_TRUE(served(again));
}

TEST_F(HttpLimitsHeldConnections, ConnectionsOverTheTotalCapAreClosed) {
  // 5 + 2 + 1 fill the total of 8 while no address passes its own cap of 5. The next client comes
  // from a fourth address holding nothing, so only the total can turn it away.
  auto first = silent(5, "127.0.0.1");
  auto second = silent(2, "127.0.0.2");
  auto third = silent(1, "127.0.0.3");  // the place kept for clients holding few
  RawConnection over(port(), "127.0.0.4");
  EXPECT_FALSE(served(over));
  for (auto& connection : first) EXPECT_TRUE(connection->closedByServer());
  for (auto& connection : second) EXPECT_TRUE(connection->closedByServer());
  for (auto& connection : third) EXPECT_TRUE(connection->closedByServer());
}

// Addresses that each hold all they may (the many-addresses flood) stop short
// of the total: a client holding none is still served.
TEST_F(HttpLimitsConnections, AddressesAtTheirCapLeaveRoomForANewClient) {
  // Five places go to the first address and two to the second, which makes 7 of 8. The last one
  // stays free for an address that holds none, although the second address is still below its own
  // cap.
  auto first = silent(5, "127.0.0.1");
  auto second = silent(5, "127.0.0.2");  // only two get places
  RawConnection newcomer(port(), "127.0.0.3");
  EXPECT_TRUE(served(newcomer));
}

TEST_F(HttpLimitsConnections, AnIdleKeepAliveConnectionIsClosedAtTheHeaderTimeout) {
  RawConnection connection(port());
  // Sent without "Connection: close", so the server keeps the connection open after its answer and
  // the read below returns only once the timeout ends it.
  connection.send(header("GET /health"));
  const auto answers = answersIn(connection.readToEnd());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 200);
}

TEST_F(HttpLimitsConnections, ABodyMayArriveAfterTheHeaderTimeout) {
  // The password is too short on purpose: the 422 can only be given after the late body was read.
  const std::string body = R"({"email":"slow-body@test.vantorel","password":"short"})";
  RawConnection connection(port());
  connection.send(header("POST /auth/v1/signup", {keyField(), "Connection: close", lengthField(body.size())}));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // over the one-second header timeout
  connection.send(body);
  const auto answers = answersIn(connection.readToEnd());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 422);
}

// Many large bodies without a session, sent at once to a file function: each
// is refused from its header, so the server never holds them.
TEST(HttpLimitsBodies, LargeBodiesWithoutASessionAreRefusedUnread) {
  auto& backend = TestBackend::get();
  // A process of its own, because the peak of the shared server may already have been raised by
  // other tests.
  ServerProcess server(backend.serverEnvironment());
  const Member other = backend.newMember(1);
  const ApiClient api(server.port(), TestBackend::kApiKey, other.accessToken());
  // Answered before the first reading is taken, so what the server allocates for its first request
  // is already part of `before`.
  ASSERT_EQ(api.get("/rest/v1/partners?select=id").status, 200);
  const long long before = peakResidentKiB(server.pid());

  constexpr int kSenders = 64;
  // Just under the 6 MiB the route takes, so the refusal is about the session (401) and not about
  // the size (413).
  const std::string body(6 * kMiB - 16, 'A');
  std::vector<std::future<std::vector<RawAnswer>>> senders;
  for (int i = 0; i < kSenders; ++i) {
    // The senders share `body` and `server` by reference. Both are declared before `senders`, and
    // a future from std::async waits for its thread when destroyed, so they outlive the threads
    // even if an assertion leaves the test early.
    senders.push_back(std::async(std::launch::async, [&] {
      RawConnection connection(server.port());
      connection.send(header("POST /functions/v1/read-invoice",
                             {keyField(), "Content-Type: application/json", lengthField(body.size())}));
      connection.send(body);
      return answersIn(connection.readToEnd());
    }));
  }
  for (auto& sender : senders) {
    const auto answers = sender.get();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 401);
  }
  // Reading them would have taken 384 MiB.
  EXPECT_LT(peakResidentKiB(server.pid()) - before, 32 * 1024);
  EXPECT_EQ(api.get("/rest/v1/partners?select=id").status, 200);
}

// A body that would pass the budget of all bodies being read is answered 503
// before it is read; once the held one is gone the next is read.
TEST(HttpLimitsBodies, BodiesPastTheBudgetAreRefusedBeforeTheyAreRead) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_BODY_BUDGET_MIB", "1"}}));
  const Member member = backend.newMember(1);
  const std::string bearer = "Authorization: Bearer " + member.accessToken();
  const std::string rows = Json::array({Json{{"id", member.companies[0] + "-budget"},
                                             {"company_id", member.companies[0]}}}).dump();
  auto held = std::make_unique<RawConnection>(server.port());
  // The budget counts what is announced, not what has arrived: this request has sent one byte but
  // takes 900 of the 1024 KiB. Another 200 KiB would make 1100 and no longer fit.
  held->send(header("POST /rest/v1/partners", {keyField(), bearer, lengthField(900 * kKiB)}) + "[");
  // A request that arrives before the server has taken the held one's header
  // is let through and waits for a body that never comes: give it the time.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  std::vector<RawAnswer> refused;
  // Asks up to 3000 times, 20 ms apart, and stops at the first 503. No answer at all counts as not
  // refused yet.
  for (int attempt = 0; attempt < 3000 && (refused.empty() || refused[0].status != 503); ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    refused = exchange(server.port(), header("POST /rest/v1/partners", {keyField(), bearer, lengthField(200 * kKiB)}));
  }
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].status, 503);
  EXPECT_EQ(jsonOf(refused[0])["code"], "busy");

  // Closing the connection gives its 900 KiB back. The server learns of it a little later, so the
  // next request is also repeated until it is let in.
  held.reset();
  std::vector<RawAnswer> answered;
  for (int attempt = 0; attempt < 3000 && (answered.empty() || answered[0].status != 201); ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answered = exchange(server.port(), header("POST /rest/v1/partners", {keyField(), bearer, "Connection: close",
                                                                          "Content-Type: application/json",
                                                                          "Prefer: resolution=merge-duplicates",
                                                                          lengthField(rows.size())}) +
                                           rows);
  }
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0].status, 201) << answered[0].body;
}

TEST(HttpLimitsBodies, AUsersDocumentBeyondTheReadersPlacesWaitsUnreadForOne) {
  auto& backend = TestBackend::get();
  // One place makes a single unfinished document enough to hold up the next one of the same user.
  ServerProcess server(
      backend.serverEnvironment({{"VANTOREL_READ_INVOICE_SLOTS", "1"}, {"VANTOREL_HEADER_TIMEOUT_SECONDS", "2"}}));
  const Member member = backend.newMember(1);
  const Member other = backend.newMember(1);
  // Takes the length apart from any body, so a test can announce far more than it sends.
  const auto readHeader = [&](const Member& m, std::uint64_t length) {
    return header("POST /functions/v1/read-invoice", {keyField(), "Authorization: Bearer " + m.accessToken(),
                                                      "Content-Type: application/json", lengthField(length)});
  };
  // "{}" names no company: answered 400 once it is read.
  const std::string empty = "{}";
  // A document still being sent holds the member's one place.
  auto held = std::make_unique<RawConnection>(server.port());
  held->send(readHeader(member, 900 * kKiB) + "{");
  // A request that arrives before the server has taken the held one's header
  // takes the place and waits for a body that never comes: asked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  // Past the wait the next one is refused without its body being read.
  std::vector<RawAnswer> refused;
  // An attempt may itself be held back by the server before it is answered; the loop goes on until
  // one comes back as 503.
  for (int attempt = 0; attempt < 3000 && (refused.empty() || refused[0].status != 503); ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    refused = exchange(server.port(), readHeader(member, 600 * kKiB));
  }
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].status, 503);
  // Function routes put their message under `error`, unlike the table routes, which answer with
  // `code` and `message`.
  EXPECT_EQ(jsonOf(refused[0])["error"], "Your documents are being read; send the next one when one is done");

  // Another user is read as before.
  const auto others = exchange(server.port(), readHeader(other, empty.size()) + empty);
  ASSERT_EQ(others.size(), 1u);
  // The 400 is the function's own complaint about "{}", so this user's document was read while the
  // first user's place was taken.
  EXPECT_EQ(others[0].status, 400) << others[0].body;

  // One waiting when the held request ends goes on with the place.
  auto waiting = std::async(std::launch::async, [&] { return exchange(server.port(), readHeader(member, 2) + empty); });
  // Gives the request time to reach the server and start waiting. If the place were freed first,
  // it would simply find it free and the wait would go untested.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  held.reset();
  // Again 400 and not 503: the request got the place without being sent a second time.
  const auto answered = waiting.get();
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0].status, 400) << answered[0].body;
}

TEST(HttpLimitsClientKey, IPv6ClientsAreKeyedByTheirSlash64) {
  struct Case {
    std::string address;
    std::string key;
  };
  // The first four groups of an IPv6 address are its upper 64 bits and make the key; the rest is
  // dropped, so `::1` becomes `::/64`. An IPv4 address written in IPv6 form gets the same key as
  // its plain form, and text that is no address is returned as it came.
  const std::vector<Case> cases = {
      {"192.0.2.7", "192.0.2.7"},
      {"::ffff:192.0.2.7", "192.0.2.7"},
      {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
      {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
      {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
      {"::1", "::/64"},
      {"not an address", "not an address"},
  };
  for (const auto& c : cases) EXPECT_EQ(clientKey(c.address), c.key) << c.address;

  // The connection counter keys by the same rule: one /64 shares one cap.
  const auto counter = ConnectionCounter::make(2, 100);
  // The places are kept in `a` and `b`, because a place counts only while it is held. They use up
  // the cap of 2 for this /64, so a third address within it is refused while the neighbouring /64
  // still gets in.
  const auto a = counter->enter(boost::asio::ip::make_address("2001:db8:1:2::1"));
  const auto b = counter->enter(boost::asio::ip::make_address("2001:db8:1:2::2"));
  EXPECT_TRUE(static_cast<bool>(a) && static_cast<bool>(b));
  EXPECT_FALSE(static_cast<bool>(counter->enter(boost::asio::ip::make_address("2001:db8:1:2:abcd::9"))));
  EXPECT_TRUE(static_cast<bool>(counter->enter(boost::asio::ip::make_address("2001:db8:1:3::1"))));
}

// Large bodies read at once leave the server's memory once they are answered.
TEST(HttpLimitsBodies, MemoryOfLargeBodiesIsGivenBack) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment());
  const Member member = backend.newMember(1);
  const std::string bearer = "Authorization: Bearer " + member.accessToken();
  const auto resident = [&] { return residentKiB(server.pid()); };
  const long long before = resident();
  // Below the 16 MiB a table write may have, so all 12 MiB are taken in before the JSON is judged.
  const std::string body(12 * kMiB, '[');  // read whole, then refused as JSON
  std::vector<std::future<int>> senders;
  for (int i = 0; i < 8; ++i) {
    senders.push_back(std::async(std::launch::async, [&] {
      const auto answers = exchange(server.port(), header("POST /rest/v1/partners",
                                                          {keyField(), bearer, "Connection: close",
                                                           lengthField(body.size())}) + body);
      // 0 stands for no answer and fails the comparison below, instead of indexing an empty
      // vector.
      return answers.empty() ? 0 : answers[0].status;
    }));
  }
  for (auto& sender : senders) EXPECT_EQ(sender.get(), 400);
  long long after = resident();
  // Memory may be returned a little after the answers, so the reading is repeated for up to five
  // seconds and stops once the growth is within 32 MiB.
  for (int wait = 0; wait < 50 && after - before > 32 * 1024; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = resident();
  }
  EXPECT_LT(after - before, 32 * 1024) << "KiB still held after 96 MiB of bodies";
  EXPECT_EQ(ApiClient(server.port(), TestBackend::kApiKey, member.accessToken()).get("/rest/v1/partners").status,
            200);
}

// A server started under a low descriptor limit takes no more connections
// than the limit leaves after its reserve (64 descriptors, one per pooled
// database connection and one per thread).
TEST(HttpLimitsDescriptors, ConnectionsStopShortOfTheDescriptorLimit) {
  rlimit own{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &own), 0);
  // Only the soft limit is lowered. The hard limit stays, which is what allows the old value to be
  // set again without privileges.
  rlimit low = own;
  // 74 in all: the reserve of 64, 2 for the database pool and 2 for the threads set below, which
  // leaves 6 for clients.
  low.rlim_cur = 64 + 2 + 2 + 6;  // leaves 6 connections
  // A child process inherits the limit, so it is lowered in this process just for the time the
  // server starts.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::unique_ptr<ServerProcess> server;
  try {
    server = std::make_unique<ServerProcess>(TestBackend::get().serverEnvironment(
        {{"VANTOREL_THREADS", "2"}, {"VANTOREL_DB_POOL", "2"}, {"VANTOREL_HEADER_TIMEOUT_SECONDS", "1"}}));
  } catch (...) {
    // Restored on failure too; otherwise every later test in this process would run with 74
    // descriptors.
    setrlimit(RLIMIT_NOFILE, &own);
    throw;
  }
  // Put back before the connections below are opened, since they take descriptors in this process.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &own), 0);

  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 6; ++i) held.push_back(std::make_unique<RawConnection>(server->port()));
  RawConnection over(server->port());
  EXPECT_FALSE(served(over));
  // Waits until the header timeout has ended all six; only then is there room for the /health
  // request.
  for (auto& connection : held) EXPECT_TRUE(connection->closedByServer());
  EXPECT_EQ(httpGet(server->port(), "/health").status, 200);
}

// An in-process server whose handlers fail in the ways a handler can.
class HttpLimitsFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    HttpHandlers handlers;
    // Fails for one path and admits all others with a limit of 1 KiB, so the remaining cases reach
    // the handlers below.
    handlers.admit = [](const BeastRequest& header) -> Admission {
      if (header.target() == "/admit-throws") throw std::runtime_error("admission failed");
      return {std::nullopt, 1024};
    };
    handlers.request = [this](const BeastRequest& request, const std::string&, Respond respond) {
      const auto target = request.target();
      if (target == "/throws") throw std::runtime_error("handler failed");
      // Not derived from std::exception, so a handler for that type alone would miss it.
      if (target == "/throws-other") throw 42;
      if (target == "/answers-then-throws") {
        // The answer already given has to stand; the exception after it must not add a 500 to the
        // connection.
        respond(ApiResponse::json(200, R"("answered")"));
        throw std::logic_error("failed after answering");
      }
      if (target == "/throws-then-answers") {
        // Posted to the one I/O thread, which is busy in this handler, so the answer runs after
        // the throw. `respond` is captured by value because the call it came with is over by then.
        // The late answer must be dropped, as the 500 has already taken its turn.
        boost::asio::post(io_, [respond] { respond(ApiResponse::json(200, R"("late")")); });
        throw std::runtime_error("failed before its answer");
      }
      respond(ApiResponse::json(200, R"("ok")"));
    };
    handlers.checkUpgrade = [](const BeastRequest&) -> std::optional<ApiResponse> {
      throw std::runtime_error("upgrade check failed");
    };
    // Left empty: the check above throws for each upgrade, so none gets as far as a socket.
    handlers.startWebSocket = [](boost::beast::tcp_stream, BeastRequest, ConnectionCounter::Place) {};
    // Port 0 lets the system choose a free port, which the tests then read from `port()`.
    server_ = std::make_unique<HttpServer>(std::vector<boost::asio::io_context*>{&io_}, "127.0.0.1", 0,
                                           std::move(handlers));
    server_->start();
    // Started after the server, so the context already has work waiting; `run()` returns at once
    // when there is none.
    thread_ = std::thread([this] { io_.run(); });
  }
  void TearDown() override {
    // The I/O thread still serves.
    const auto answers = exchange(server_->port(), header("GET /ok", {"Connection: close"}));
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.empty() ? 0 : answers[0].status, 200);
    // The thread must be joined before the fixture goes, since destroying a thread that is still
    // joinable ends the program.
    io_.stop();
    thread_.join();
  }

  // Declared first and so destroyed last: the server holds a pointer to it.
  boost::asio::io_context io_;
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
};

TEST_F(HttpLimitsFailures, AThrowingHandlerIsAnsweredOnceAndTheConnectionGoesOn) {
  struct Case {
    std::string what;
    std::string request;
    int status;
    std::string body;
    bool connectionGoesOn;  // else it closes: the request's body is left unread
  };
  const std::vector<Case> cases = {
      {"request handler throws", header("GET /throws"), 500, kInternalError, true},
      {"request handler throws a non-exception", header("GET /throws-other"), 500, kInternalError, true},
      {"request handler answers, then throws", header("GET /answers-then-throws"), 200, R"("answered")", true},
      {"request handler throws, then answers", header("GET /throws-then-answers"), 500, kInternalError, true},
      {"upgrade check throws",
       header("GET /socket", {"Connection: Upgrade", "Upgrade: websocket",
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", "Sec-WebSocket-Version: 13"}),
       500, kInternalError, true},
      {"admission throws", header("POST /admit-throws", {lengthField(4)}) + "{}{}", 500, kInternalError, false},
  };
  for (const auto& c : cases) {
    // The second request travels in the same write. Two answers show that the connection went on;
    // one answer shows that it was closed and that the bytes after the failure were not taken for
    // a request.
    const auto answers = exchange(server_->port(), c.request + header("GET /ok", {"Connection: close"}));
    // Has to stop the test on failure, because the second answer is read by index below.
    ASSERT_EQ(answers.size(), c.connectionGoesOn ? 2u : 1u) << c.what;
    EXPECT_EQ(answers[0].status, c.status) << c.what;
    EXPECT_EQ(answers[0].body, c.body) << c.what;
    if (c.connectionGoesOn) {
      EXPECT_EQ(answers[1].status, 200) << c.what;
      EXPECT_EQ(answers[1].body, R"("ok")") << c.what;
    }
  }
}

}  // namespace vts::test
