/*
 * Checks that answers are gzipped only for clients that take gzip, and that the packed bytes
 * unpack to what a plain client gets. The fixture writes 60 partners for a new member and builds
 * one read of them; its tests send that read with different Accept-Encoding headers and compare
 * with the plain answer. Small answers, HEAD and errors must stay unpacked. The last test needs no
 * server: it deflates pieces of a text apart, joins them and inflates the whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/gzip.h"
#include "support/gzip_text.h"
#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

// A firm whose company has enough partners for a read of several KiB.
class GzipAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(1);
    Json rows = Json::array();
    for (int i = 0; i < 60; ++i) {
      rows.push_back(Json{{"id", member_.userId + "-p" + std::to_string(i)}, {"company_id", member_.companies[0]}});
    }
    ASSERT_EQ(TestBackend::get().api(member_).upsert("partners", rows).status, 201);
    // Ordered by id, so that each read returns the rows in the same order and bodies can be
    // compared byte for byte.
    read_ = "/rest/v1/partners?select=id,company_id&company_id=eq." + member_.companies[0] + "&order=id.asc";
  }

  // An empty `acceptEncoding` sends no such header at all, rather than an empty one.
  HttpAnswer get(const std::string& target, const std::string& acceptEncoding, http::verb method = http::verb::get) {
    Headers headers = TestBackend::get().api(member_).headers();
    if (!acceptEncoding.empty()) headers.emplace_back("Accept-Encoding", acceptEncoding);
    return httpRequest(TestBackend::get().port(), method, target, headers);
  }

  Member member_;
  std::string read_;
};

}  // namespace

TEST_F(GzipAnswers, AReadIsGzippedExactlyWhenTheClientTakesGzip) {
  const HttpAnswer plain = get(read_, "");
  ASSERT_EQ(plain.status, 200);
  ASSERT_GT(plain.body.size(), 2048u);
  EXPECT_EQ(plain.json().size(), 60u);
  EXPECT_EQ(plain.header("Content-Encoding"), "");

  struct Case {
    std::string acceptEncoding;
    bool gzip;
  };
  // Names match without regard to case and only as a whole; a weight of zero, or one that is
  // missing, not a number or above 1, refuses. A named coding outweighs the wildcard, so `*,
  // gzip;q=0` gets the plain body.
  const std::vector<Case> cases = {
      {"gzip", true},
      {"deflate, gzip", true},
      {"br;q=1.0, GZip;q=0.5", true},
      {"x-gzip", true},
      {"gzip;level=9", true},
      {"*", true},
      {"gzip;q=0", false},
      {"gzip;q=0.000", false},
      {"*, gzip;q=0", false},
      {"*;q=0", false},
      {"identity", false},
      {"br, deflate", false},
      {"gzip;q=abc", false},
      {"gzip;q=1.5", false},
      {"gzip;q=", false},
      {std::string(4000, ','), false},
      {"gzipped, gzip-like", false},
  };
  for (const auto& c : cases) {
    const std::string shown = c.acceptEncoding.substr(0, 40);
    const HttpAnswer answer = get(read_, c.acceptEncoding);
    ASSERT_EQ(answer.status, 200) << shown;
    if (c.gzip) {
      EXPECT_EQ(answer.header("Content-Encoding"), "gzip") << shown;
      EXPECT_EQ(answer.header("Vary"), "Accept-Encoding") << shown;
      EXPECT_LT(answer.body.size(), plain.body.size() / 2) << shown;
      EXPECT_EQ(inflated(answer.body), plain.body) << shown;
    } else {
      EXPECT_EQ(answer.header("Content-Encoding"), "") << shown;
      EXPECT_EQ(answer.body, plain.body) << shown;
    }
  }
}

TEST_F(GzipAnswers, SmallAnswersHeadAndErrorsGoOutAsBefore) {
  const HttpAnswer one = get("/rest/v1/partners?select=id&id=eq." + member_.userId + "-p1", "gzip");
  EXPECT_EQ(one.status, 200);
  EXPECT_EQ(one.header("Content-Encoding"), "");
  EXPECT_EQ(one.json(), Json::parse("[{\"id\":\"" + member_.userId + "-p1\"}]"));

  const HttpAnswer head = get(read_, "gzip", http::verb::head);
  // Compared with the same HEAD asked without gzip, so the test holds whatever status the route
  // gives HEAD.
  EXPECT_EQ(head.status, get(read_, "", http::verb::head).status);
  EXPECT_EQ(head.header("Content-Encoding"), "");
  EXPECT_EQ(head.header("Content-Length"), "0");
  EXPECT_EQ(head.body, "");

  // Refusals of another firm's reader, of a forged token, of no key and of a
  // malformed filter, asked with gzip: each an error object as ever.
  const Member other = TestBackend::get().newMember(1);
  Headers otherFirm = TestBackend::get().api(other).headers();
  otherFirm.emplace_back("Accept-Encoding", "gzip");
  const HttpAnswer foreign = httpRequest(TestBackend::get().port(), http::verb::get, read_, otherFirm);
  // The row rules hide another firm's rows instead of refusing the read: 200 with an empty array.
  EXPECT_EQ(foreign.status, 200);
  EXPECT_EQ(foreign.body, "[]");
  struct Refused {
    Headers headers;
    std::string target;
    int status;
  };
  const std::vector<Refused> refusals = {
      {{{"apikey", TestBackend::kApiKey}, {"Authorization", "Bearer forged.token.here"}}, read_, 401},
      {{}, read_, 401},
      {{{"apikey", TestBackend::kApiKey}}, "/rest/v1/partners?id=eq.%zz", 400},
      {{{"apikey", TestBackend::kApiKey}}, "/rest/v1/nothing", 404},
  };
  for (auto refusal : refusals) {
    refusal.headers.emplace_back("Accept-Encoding", "gzip");
    const HttpAnswer answer = httpRequest(TestBackend::get().port(), http::verb::get, refusal.target, refusal.headers);
    EXPECT_EQ(answer.status, refusal.status) << refusal.target;
    EXPECT_EQ(answer.header("Content-Encoding"), "") << refusal.target;
    EXPECT_TRUE(answer.json().contains("message")) << answer.body;
  }
}

// Parts deflated apart, of any size (none included), join into one gzip
// stream of their texts one after the other.
TEST(GzipJoin, PartsDeflatedApartInflateAsOneStream) {
  std::string json = "[";
  // Both numbers are prime, so the ids jump about and repeat only after 10007 rows: 0, 7919, 5831
  // and so on.
  for (int i = 0; i < 20000; ++i) json += (i ? "," : "") + std::string(R"({"id":"r-)") + std::to_string(i * 7919 % 10007) + "\"}";
  json += "]";
  // Each number is the length of the next part, and the rest of the text follows as the last one:
  // `{1, 0, 5, 70000}` makes five parts, `{json.size()}` the whole text and then an empty part.
  const std::vector<std::vector<std::size_t>> splits = {{0}, {json.size()}, {1, 0, 5, 70000}, {0, 0}, {json.size() / 2}};
  for (const auto& cuts : splits) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (const std::size_t cut : cuts) {
      const std::size_t end = std::min(json.size(), at + cut);
      parts.push_back(json.substr(at, end - at));
      at = end;
    }
    // At the very end of the text this is an empty part, not an error, so the part flagged as last
    // always exists.
    parts.push_back(json.substr(at));
    GzipJoin join;
    std::string stream;
    std::string expected;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      stream += join.add(deflatePart(parts[i], last), last);
      expected += parts[i];
    }
    EXPECT_EQ(inflated(stream), expected) << cuts.size() << " cuts";
  }
}

}  // namespace vts::test
