/*
 * Reads 12,000 partners back through the REST interface and checks that large answers, sent in
 * chunks, hold the same rows in the same order as asked. SetUp() writes the rows with zero-padded
 * numbers in their ids, so the expected lists can be computed by ids() rather than stored. Most
 * reads go through the HTTP client; rawExchange() works on the bare socket, for HTTP/1.0 and for
 * clients that leave early. Refusals are covered as well, since they must be answered with a
 * proper status before any row is sent.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <string>
#include <vector>

#include "support/gzip_text.h"
#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

constexpr int kRows = 12000;  // more than one slice of a streamed read

// The raw bytes a request draws, up to the server's closing the connection.
std::string rawExchange(const std::string& request, std::size_t readAtMost = std::string::npos) {
  // Works on the socket itself, so the head and body are seen exactly as the server sent them.
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), TestBackend::get().port()});
  boost::asio::write(socket, boost::asio::buffer(request));
  std::string out;
  boost::system::error_code error;
  char piece[65536];
  // Ends when the server closes or enough has come. The bound is checked between pieces, so a
  // limit of 1 can still return up to 65,536 bytes. Returning destroys the socket, which is how a
  // client leaves early. Without a limit, the server has to close the connection for this to end.
  while (!error && out.size() < readAtMost) {
    // With the error argument, the end of the stream is reported in `error` instead of being
    // thrown, and the bytes read so far are kept.
    const std::size_t got = socket.read_some(boost::asio::buffer(piece), error);
    out.append(piece, got);
  }
  return out;
}

// A firm whose company has 12,000 partners, with ids in the order of their numbers.
class StreamedReads : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(1);
    const ApiClient api = TestBackend::get().api(member_);
    // Two requests of 6,000 rows each: part 0 writes 0 to 5999, part 1 writes 6000 to 11999.
    for (int part = 0; part < 2; ++part) {
      Json rows = Json::array();
      for (int i = part * kRows / 2; i < (part + 1) * kRows / 2; ++i) {
        rows.push_back(Json{{"id", idOf(i)}, {"company_id", member_.companies[0]}});
      }
      ASSERT_EQ(api.upsert("partners", rows).status, 201);
    }
    read_ = "/rest/v1/partners?select=id,company_id&company_id=eq." + member_.companies[0];
  }

  // Pads the number to five digits, 42 giving "-p00042", so sorting the ids as text sorts them by
  // number. The number may have at most five digits: with more, the unsigned subtraction would
  // wrap.
  std::string idOf(int i) const {
    const std::string number = std::to_string(i);
    return member_.userId + "-p" + std::string(5 - number.size(), '0') + number;
  }
  // Counts up or down from `from`: ids(11999, 3, true) gives the ids of 11999, 11998 and 11997.
  std::vector<std::string> ids(int from, int count, bool descending = false) const {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(idOf(descending ? from - i : from + i));
    return out;
  }
  static std::vector<std::string> idsIn(const Json& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.at("id").get<std::string>());
    return out;
  }
  // The extra headers are added after the member's own and do not replace them.
  HttpAnswer get(const std::string& target, const Headers& extra = {}) const {
    Headers headers = TestBackend::get().api(member_).headers();
    headers.insert(headers.end(), extra.begin(), extra.end());
    return httpRequest(TestBackend::get().port(), http::verb::get, target, headers);
  }
  // No Connection header is sent, so the version decides: after an HTTP/1.0 request the server
  // closes by default, after HTTP/1.1 it keeps the connection open.
  std::string rawRequest(const std::string& target, const std::string& version) const {
    return "GET " + target + " " + version + "\r\nHost: 127.0.0.1\r\napikey: " + TestBackend::kApiKey +
           "\r\nAuthorization: Bearer " + member_.accessToken() + "\r\n\r\n";
  }

  Member member_;
  // The query shared by the tests. It already contains a "?", so further conditions are appended
  // with "&".
  std::string read_;
};

}  // namespace

TEST_F(StreamedReads, ALargeReadComesInChunksWholeAndInTheOrderAsked) {
  struct Case {
    std::string query;
    std::vector<std::string> expected;
    bool chunked;
  };
  // The limits lie on both sides of the switch to chunks: 11,000 rows are chunked, 6,000 are not.
  // The last case picks 11990 to 11999 by comparing ids as text, which works thanks to the
  // padding.
  const std::vector<Case> cases = {
      {"&order=id.asc", ids(0, kRows), true},
      {"&order=id.desc", ids(kRows - 1, kRows, true), true},
      {"&order=id.asc&limit=11000", ids(0, 11000), true},
      {"&order=id.desc&limit=6000", ids(kRows - 1, 6000, true), false},  // one slice: answered whole
      {"&order=id.asc&limit=5000", ids(0, 5000), false},                 // the pipelined path
      {"&id=gte." + idOf(11990) + "&order=id.asc", ids(11990, 10), false},
  };
  for (const auto& c : cases) {
    const HttpAnswer answer = get(read_ + c.query);
    ASSERT_EQ(answer.status, 200) << c.query << ": " << answer.body.substr(0, 200);
    EXPECT_EQ(idsIn(answer.json()), c.expected) << c.query;
    // An answer states its length or is chunked, never both, so the two checks have opposite
    // signs.
    EXPECT_EQ(answer.header("Transfer-Encoding") == "chunked", c.chunked) << c.query;
    EXPECT_EQ(answer.header("Content-Length").empty(), c.chunked) << c.query;
  }
  // Unordered, every row comes once, each object with both columns.
  const Json all = get(read_).json();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kRows));
  auto seen = idsIn(all);
  // No order was asked for, so the ids are sorted before comparing. Equality with the full list
  // then rules out both missing and repeated rows.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, ids(0, kRows));
  EXPECT_EQ(all[0].at("company_id"), member_.companies[0]);
}

TEST_F(StreamedReads, GzipAndHttp10ClientsGetTheSameRows) {
  const HttpAnswer plain = get(read_ + "&order=id.asc");
  ASSERT_EQ(plain.status, 200);
  const HttpAnswer gzip = get(read_ + "&order=id.asc", {{"Accept-Encoding", "gzip"}});
  ASSERT_EQ(gzip.status, 200);
  EXPECT_EQ(gzip.header("Content-Encoding"), "gzip");
  EXPECT_EQ(gzip.header("Transfer-Encoding"), "chunked");
  // The body arrives still compressed and is inflated here; it must match the plain answer byte
  // for byte, not just row for row.
  EXPECT_EQ(inflated(gzip.body), plain.body);

  // HTTP/1.0 has no chunks: the body runs to the connection's end.
  const std::string raw = rawExchange(rawRequest(read_ + "&order=id.asc", "HTTP/1.0"));
  const auto split = raw.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  const std::string head = raw.substr(0, split);
  // rfind with position 0 looks at the very start only, so this tests for a prefix.
  EXPECT_EQ(head.rfind("HTTP/1.0 200", 0), 0u) << head;
  EXPECT_EQ(head.find("Transfer-Encoding"), std::string::npos) << head;
  // Equality also shows that no chunk sizes are mixed into the body.
  EXPECT_EQ(raw.substr(split + 4), plain.body);
}

TEST_F(StreamedReads, RefusalsAndOtherFirmsAndClientsThatLeaveEarly) {
  auto& backend = TestBackend::get();
  const Member other = backend.newMember(1);
  const HttpAnswer foreign =
      httpRequest(backend.port(), http::verb::get, read_ + "&limit=20000", backend.api(other).headers());
  // Another firm's rows are left out rather than refused, so the answer is an ordinary empty list.
  EXPECT_EQ(foreign.status, 200);
  EXPECT_EQ(foreign.body, "[]");

  struct Refused {
    Headers headers;
    std::string target;
    int status;
  };
  // Once the first chunk is out, the status 200 can no longer be taken back, so these errors must
  // be found beforehand. They range from a forged token and missing headers through a negative
  // limit, one too large for 64 bits and an unknown column to an address of over 20,000
  // characters.
  const std::vector<Refused> refusals = {
      {{{"apikey", TestBackend::kApiKey}, {"Authorization", "Bearer forged.token.here"}}, read_, 401},
      {{}, read_, 401},
      {backend.api(member_).headers(), read_ + "&limit=-1", 400},
      {backend.api(member_).headers(), read_ + "&limit=99999999999999999999999", 400},
      {backend.api(member_).headers(), read_ + "&order=colour.asc", 400},
      {backend.api(member_).headers(), "/rest/v1/partners?select=id&company_id=in.(" + std::string(20000, 'x') + ")",
       431},
      // Refused by the database itself, before any of the answer is sent.
      {backend.api(member_).headers(), "/rest/v1/journal_entries?date=eq.not-a-date", 400},
  };
  for (const auto& refusal : refusals) {
    const HttpAnswer answer = httpRequest(backend.port(), http::verb::get, refusal.target, refusal.headers);
    EXPECT_EQ(answer.status, refusal.status) << refusal.target.substr(0, 120) << ": " << answer.body.substr(0, 200);
    // Each refusal carries a JSON message, also the ones that come before any sign-in.
    EXPECT_TRUE(answer.json().contains("message")) << answer.body.substr(0, 200);
  }

  // Clients that leave after the first bytes, more of them than there are
  // threads for large reads: each read ends and gives its connection back.
  for (int i = 0; i < 24; ++i) rawExchange(rawRequest(read_ + "&order=id.desc", "HTTP/1.1"), 1);
  // If the abandoned reads still held their threads or database connections, this full read would
  // be the one to stall or fail.
  const HttpAnswer after = get(read_ + "&order=id.asc");
  ASSERT_EQ(after.status, 200);
  EXPECT_EQ(after.json().size(), static_cast<std::size_t>(kRows));
}

}  // namespace vts::test
