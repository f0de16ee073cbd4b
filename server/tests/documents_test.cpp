#include <gtest/gtest.h>

#include "db/connection.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

// Two firms, each with a company; the documents' bucket over HTTP.
class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& backend = TestBackend::get();
    owner_ = backend.newMember(1);
    stranger_ = backend.newMember(1);
    company_ = owner_.companies.at(0);
  }

  static HttpAnswer upload(const Member& who, const std::string& path, const std::string& bytes,
                           const std::string& type = "text/plain") {
    auto headers = TestBackend::get().api(who).headers();
    headers.emplace_back("Content-Type", type);
    return httpRequest(TestBackend::get().port(), http::verb::post, "/storage/v1/object/documents/" + path, headers,
                       bytes);
  }
  static HttpAnswer read(const Member& who, const std::string& path) {
    return httpRequest(TestBackend::get().port(), http::verb::get,
                       "/storage/v1/object/authenticated/documents/" + path, TestBackend::get().api(who).headers());
  }
  static HttpAnswer sign(const Member& who, const std::string& path) {
    return TestBackend::get().api(who).post("/storage/v1/object/sign/documents/" + path, Json{{"expiresIn", 60}});
  }
  static HttpAnswer removeObject(const Member& who, const std::string& path) {
    return httpRequest(TestBackend::get().port(), http::verb::delete_, "/storage/v1/object/documents",
                       TestBackend::get().api(who).headers(), Json{{"prefixes", {path}}}.dump());
  }
  static long long objectsUnder(const std::string& prefix) {
    db::Connection owner(TestBackend::get().conninfo());
    return owner
        .exec("select count(*) from storage.objects where bucket = 'documents' and starts_with(path, $1)", {prefix})
        .number(0, 0);
  }
  Json row(const std::string& id, const std::string& path) const {
    return Json{{"id", id},          {"company_id", company_}, {"folder", "blerje"}, {"name", "Faturë 1.pdf"},
                {"path", path},      {"size", 3},              {"mime", "text/plain"}, {"note", ""},
                {"linked_invoice_id", nullptr}, {"uploaded_by", owner_.userId}, {"uploaded_by_name", "Arta"},
                {"created_at", "2025-03-30T00:30:15.250Z"}};
  }

  static Json with(Json row, const char* column, const Json& value) {
    row[column] = value;
    return row;
  }

  Member owner_, stranger_;
  std::string company_;
};

}  // namespace

TEST_F(Documents, AFileGoesUpIsReadSignedAndDeletedWithItsRow) {
  const std::string path = company_ + "/blerje/d1-Fature_1.bin";
  // Every byte value, a zero and a backslash among them, goes and comes back as it is.
  std::string bytes;
  for (int i = 0; i < 512; ++i) bytes += static_cast<char>(i % 256);
  ASSERT_EQ(upload(owner_, path, bytes, "application/octet-stream").status, 200);
  EXPECT_EQ(upload(owner_, path, "xyz").status, 409) << "an object is never overwritten";
  db::Connection database(TestBackend::get().conninfo());
  EXPECT_EQ(database.exec("select encode(content, 'hex') from storage.objects where bucket = 'documents' and path = $1",
                          {path})
                .text(0, 0),
            hexEncode(bytes));
  auto fetched = read(owner_, path);
  ASSERT_EQ(fetched.status, 200) << fetched.body;
  EXPECT_EQ(fetched.body, bytes);
  auto link = sign(owner_, path);
  ASSERT_EQ(link.status, 200) << link.body;
  EXPECT_EQ(httpRequest(TestBackend::get().port(), http::verb::get, "/storage/v1" + link.json()["signedURL"].get<std::string>())
                .body,
            bytes);

  auto api = TestBackend::get().api(owner_);
  ASSERT_EQ(api.upsert("documents", row("d1", path)).status, 201);
  auto deleted = api.rpc("document_delete", Json{{"p_id", "d1"}});
  ASSERT_LT(deleted.status, 300) << deleted.body;
  EXPECT_EQ(api.get("/rest/v1/documents?id=eq.d1").json(), Json::array());
  EXPECT_EQ(objectsUnder(path), 0);
  EXPECT_GE(api.rpc("document_delete", Json{{"p_id", "d1"}}).status, 400) << "a second deletion finds nothing";
}

TEST_F(Documents, AnotherFirmNeitherWritesReadsSignsNorDeletes) {
  const std::string path = company_ + "/tjera/d2-a.txt";
  ASSERT_EQ(upload(owner_, path, "abc").status, 200);
  auto api = TestBackend::get().api(owner_);
  ASSERT_EQ(api.upsert("documents", row("d2", path)).status, 201);

  EXPECT_GE(upload(stranger_, company_ + "/tjera/d3-a.txt", "abc").status, 400);
  EXPECT_EQ(read(stranger_, path).status, 404);
  EXPECT_EQ(sign(stranger_, path).status, 404);
  EXPECT_EQ(removeObject(stranger_, path).json(), Json::array()) << "nothing of another firm is removed";
  auto refused = TestBackend::get().api(stranger_).rpc("document_delete", Json{{"p_id", "d2"}});
  EXPECT_GE(refused.status, 400);
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/documents?id=eq.d2").json(), Json::array());
  EXPECT_EQ(objectsUnder(path), 1);

  // Without a session, nothing at all.
  auto anonymous = httpRequest(TestBackend::get().port(), http::verb::get,
                               "/storage/v1/object/authenticated/documents/" + path, TestBackend::get().api().headers());
  EXPECT_EQ(anonymous.status, 404);
  // A link signed for one path opens no other, and a forged one nothing.
  auto link = sign(owner_, path).json()["signedURL"].get<std::string>();
  const std::string token = link.substr(link.find("token="));
  EXPECT_EQ(httpRequest(TestBackend::get().port(), http::verb::get,
                        "/storage/v1/object/sign/documents/" + company_ + "/tjera/other.txt?" + token)
                .status,
            400);
  EXPECT_EQ(httpRequest(TestBackend::get().port(), http::verb::get,
                        "/storage/v1/object/sign/documents/" + path + "?token=x.y")
                .status,
            400);
}

TEST_F(Documents, PathsAndSizesOutsideTheRuleAreRefused) {
  const std::string c = company_;
  struct Case {
    const char* what;
    std::string path;
    std::size_t size;
    unsigned status;
  } cases[] = {
      {"a parent segment", c + "/tjera/../x.txt", 3, 400},
      {"an empty folder", c + "//x.txt", 3, 400},
      {"an upper-case folder", c + "/Tjera/x.txt", 3, 403},
      {"a folder of other signs", c + "/tj_era/x.txt", 3, 403},
      {"no folder", c + "/x.txt", 3, 403},
      {"a segment too many", c + "/tjera/a/x.txt", 3, 403},
      {"21 MiB", c + "/tjera/big.txt", 21 * 1024 * 1024, 413},
      {"20 MiB", c + "/tjera/limit.bin", 20 * 1024 * 1024, 200},
  };
  for (const Case& each : cases) {
    const auto answer = upload(owner_, each.path, std::string(each.size, 'a'), "application/octet-stream");
    if (each.status == 403)
      EXPECT_GE(answer.status, 400) << each.what << ": " << answer.body;
    else
      EXPECT_EQ(answer.status, each.status) << each.what << ": " << answer.body;
  }
  EXPECT_EQ(objectsUnder(c + "/Tjera/"), 0);
}

TEST_F(Documents, RowsKeepTheirKeysAndPathsInTheirCompany) {
  auto api = TestBackend::get().api(owner_);
  const Json folder{{"id", "f1"}, {"company_id", company_}, {"key", "kontrata"}, {"title", "Kontrata"}, {"sort", 106}};
  ASSERT_EQ(api.upsert("document_folders", folder).status, 201);
  for (const char* key : {"../x", "Kontrata", "", "a b"}) {
    Json bad = folder;
    bad["id"] = std::string("f-") + key;
    bad["key"] = key;
    EXPECT_EQ(api.upsert("document_folders", bad).status, 400) << key;
  }
  Json twice = folder;
  twice["id"] = "f2";
  EXPECT_EQ(api.upsert("document_folders", twice).status, 409) << "a key once per company";

  const std::string elsewhere = stranger_.companies.at(0) + "/tjera/d9-a.txt";
  EXPECT_EQ(api.upsert("documents", row("d9", elsewhere)).status, 400) << "a path outside the row's company";
  EXPECT_EQ(api.upsert("documents", with(row("d9", company_ + "/tjera/d9-a.txt"), "size", -1)).status, 400);
}

TEST_F(Documents, ADeletedCompanyLeavesNoDocumentObject) {
  const std::string path = company_ + "/tjera/d5-a.txt";
  ASSERT_EQ(upload(owner_, path, "abc").status, 200);
  auto deleted = TestBackend::get().api(owner_).rpc("delete_company", Json{{"p_id", company_}});
  ASSERT_LT(deleted.status, 300) << deleted.body;
  EXPECT_EQ(objectsUnder(company_ + "/"), 0);

  // An account whose firm goes takes its companies' files along.
  Member leaving = TestBackend::get().newMember(1);
  const std::string kept = leaving.companies.at(0) + "/tjera/d6-a.txt";
  ASSERT_EQ(upload(leaving, kept, "abc").status, 200);
  ASSERT_EQ(TestBackend::get().api(leaving).post("/functions/v1/delete-account", Json()).status, 200);
  EXPECT_EQ(objectsUnder(leaving.companies.at(0) + "/"), 0);
}

}  // namespace vts::test
