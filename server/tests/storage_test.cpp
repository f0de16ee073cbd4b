#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& backend = TestBackend::get();
    member_ = backend.newMember(0);
    stranger_ = backend.newMember(0);
  }

  static HttpAnswer upload(const Member* who, const std::string& path, const std::string& bytes,
                           bool upsert = false) {
    auto headers = TestBackend::get().api(who ? who->accessToken() : std::string()).headers();
    headers.emplace_back("Content-Type", "application/pdf");
    headers.emplace_back("cache-control", "3600");
    if (upsert) headers.emplace_back("x-upsert", "true");
    return httpRequest(TestBackend::get().port(), http::verb::post, "/storage/v1/object/applications/" + path, headers,
                       bytes);
  }
  static HttpAnswer sign(const Member& who, const std::string& path, long long seconds = 600) {
    return TestBackend::get().api(who).post("/storage/v1/object/sign/applications/" + path,
                                            Json{{"expiresIn", seconds}});
  }
  // Follows a signed link as anybody would: no key, no session.
  static HttpAnswer open(const std::string& signedUrl) {
    return httpRequest(TestBackend::get().port(), http::verb::get, "/storage/v1" + signedUrl);
  }

  Member member_, stranger_;
};

}  // namespace

TEST_F(Storage, UploadSignedLinkAndRemoval) {
  const std::string path = member_.firmId + "/app-1/Certifikata e biznesit.pdf";
  const std::string encoded = member_.firmId + "/app-1/Certifikata%20e%20biznesit.pdf";
  const std::string bytes("%PDF-1.4\0\x01\xff binary", 19);
  auto stored = upload(&member_, encoded, bytes);
  ASSERT_EQ(stored.status, 200) << stored.body;
  EXPECT_EQ(stored.json()["Key"], "applications/" + path);

  auto link = sign(member_, encoded);
  ASSERT_EQ(link.status, 200) << link.body;
  auto fetched = open(link.json()["signedURL"]);
  ASSERT_EQ(fetched.status, 200) << fetched.body;
  EXPECT_EQ(fetched.body, bytes);
  EXPECT_EQ(fetched.header("Content-Type"), "application/pdf");
  EXPECT_EQ(fetched.header("Cache-Control"), "max-age=3600");
  // What users stored is never shown as a page of this server: saved, not sniffed.
  EXPECT_EQ(fetched.header("Content-Disposition"), "attachment");
  EXPECT_EQ(fetched.header("X-Content-Type-Options"), "nosniff");

  // An object is replaced only when asked to.
  EXPECT_EQ(upload(&member_, encoded, "other").status, 409);
  ASSERT_EQ(upload(&member_, encoded, "replaced", true).status, 200);
  EXPECT_EQ(open(link.json()["signedURL"]).body, "replaced");

  auto removed = TestBackend::get().api(member_).del("/storage/v1/object/applications");
  EXPECT_EQ(removed.status, 400);
  removed = httpRequest(TestBackend::get().port(), http::verb::delete_, "/storage/v1/object/applications",
                        TestBackend::get().api(member_).headers(), Json{{"prefixes", {path}}}.dump());
  ASSERT_EQ(removed.status, 200) << removed.body;
  EXPECT_EQ(removed.json(), Json::array({Json{{"name", path}, {"bucket_id", "applications"}}}));
  EXPECT_EQ(open(link.json()["signedURL"]).status, 404);
}

TEST_F(Storage, ObjectPathsAreChecked) {
  const std::string firm = member_.firmId;
  for (const std::string& path : {firm + "//x.pdf", firm + "/./x.pdf", firm + "/../" + stranger_.firmId + "/x.pdf",
                                  firm + "/%2E%2E/x.pdf", firm + "/x/", firm + "/a%5Cb.pdf", firm + "/a%0Ab.pdf",
                                  std::string("%2F") + firm + "/x.pdf"}) {
    auto answer = upload(&member_, path, "x");
    EXPECT_EQ(answer.status, 400) << path << ": " << answer.body;
    EXPECT_EQ(answer.json()["code"], "invalid_key") << path;
  }
  auto unknownBucket = httpRequest(TestBackend::get().port(), http::verb::post, "/storage/v1/object/nobucket/" + firm + "/x",
                                   TestBackend::get().api(member_).headers(), "x");
  EXPECT_EQ(unknownBucket.status, 404) << unknownBucket.body;
}

TEST_F(Storage, ApplicationCertificatesArePdfsOrPhotosOfAtMostTenMegabytes) {
  const auto send = [this](const std::string& name, const std::string& type, const std::string& bytes) {
    auto headers = TestBackend::get().api(member_).headers();
    headers.emplace_back("Content-Type", type);
    return httpRequest(TestBackend::get().port(), http::verb::post,
                       "/storage/v1/object/applications/" + member_.firmId + "/app-5/" + name, headers, bytes);
  };
  struct Case {
    const char* what;
    std::string name;
    std::string type;
    std::size_t size;
    unsigned status;
  };
  const std::size_t limit = 10 * 1024 * 1024;
  const Case cases[] = {
      {"a PDF at the limit", "a.pdf", "application/pdf", limit, 200},
      {"a photo, type in capitals with a parameter", "b.JPG", "Image/JPEG; q=1", 10, 200},
      {"a byte over the limit", "c.pdf", "application/pdf", limit + 1, 413},
      {"a page", "d.html", "text/html", 10, 415},
      {"no type", "e.pdf", "", 10, 415},
      {"a program called a PDF", "f.exe", "application/pdf", 10, 415},
      {"a PDF named as a photo", "g.png", "application/pdf", 10, 415},
  };
  for (const Case& each : cases) {
    const auto answer = send(each.name, each.type, std::string(each.size, 'x'));
    EXPECT_EQ(answer.status, each.status) << each.what << ": " << answer.body;
  }
}

TEST_F(Storage, OnlyTheFirmWritesItsFolderAndStaffMayRead) {
  const std::string path = member_.firmId + "/app-2/c.pdf";
  ASSERT_EQ(upload(&member_, path, "mine").status, 200);

  EXPECT_EQ(upload(&stranger_, path, "theirs", true).status, 403);
  EXPECT_EQ(upload(&stranger_, member_.firmId + "/app-9/c.pdf", "theirs").status, 403);
  EXPECT_EQ(upload(nullptr, stranger_.firmId + "/app-9/c.pdf", "anonymous").status, 403);
  EXPECT_EQ(sign(stranger_, path).status, 404);
  auto removal = httpRequest(TestBackend::get().port(), http::verb::delete_, "/storage/v1/object/applications",
                             TestBackend::get().api(stranger_).headers(), Json{{"prefixes", {path}}}.dump());
  EXPECT_EQ(removal.json(), Json::array());

  TestBackend::get().admin({"make-staff", stranger_.email});
  auto link = sign(stranger_, path);
  ASSERT_EQ(link.status, 200) << link.body;
  EXPECT_EQ(open(link.json()["signedURL"]).body, "mine");
  EXPECT_EQ(upload(&stranger_, member_.firmId + "/app-9/c.pdf", "staff write").status, 403);
}

TEST_F(Storage, SignedLinksExpireAndCannotBeBent) {
  const std::string path = member_.firmId + "/app-3/c.pdf";
  const std::string other = member_.firmId + "/app-3/d.pdf";
  ASSERT_EQ(upload(&member_, path, "c").status, 200);
  ASSERT_EQ(upload(&member_, other, "d").status, 200);
  const std::string url = sign(member_, path, 1).json()["signedURL"];
  const std::string token = url.substr(url.find("token=") + 6);

  std::string forged = url;
  forged[forged.size() - 5] = forged[forged.size() - 5] == 'A' ? 'B' : 'A';
  for (const auto& [target, code] : std::vector<std::pair<std::string, std::string>>{
           {forged, "invalid_signature"},
           {"/object/sign/applications/" + other + "?token=" + token, "invalid_signature"},
           {"/object/sign/applications/" + path, "invalid_signature"}}) {
    auto answer = open(target);
    EXPECT_EQ(answer.status, 400) << target;
    EXPECT_EQ(answer.json()["code"], code) << target;
  }
  EXPECT_EQ(sign(member_, path, 0).status, 400);

  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  auto expired = open(url);
  EXPECT_EQ(expired.status, 400);
  EXPECT_EQ(expired.json()["code"], "link_expired");
}

}  // namespace vts::test
