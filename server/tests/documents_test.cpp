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
  // A row of the owner's company, in the folder its path names ("blerje" for
  // none), named as the path's file after "<id>-".
  Json row(const std::string& id, const std::string& path) const {
    const auto first = path.find('/');
    const auto second = first == std::string::npos ? first : path.find('/', first + 1);
    const std::string folder = second == std::string::npos ? "blerje" : path.substr(first + 1, second - first - 1);
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.rfind(id + "-", 0) == 0) name = name.substr(id.size() + 1);
    return Json{{"id", id},          {"company_id", company_}, {"folder", folder},   {"name", name},
                {"path", path},      {"size", 3},              {"mime", "text/plain"}, {"note", ""},
                {"linked_invoice_id", nullptr}, {"uploaded_by", owner_.userId}, {"uploaded_by_name", "Arta"},
                {"created_at", "2025-03-30T00:30:15.250Z"}};
  }

  static Json with(Json row, const char* column, const Json& value) {
    row[column] = value;
    return row;
  }

  // Another firm is still answered: its own companies, no error.
  void strangerIsAnswered() const {
    const auto companies = TestBackend::get().api(stranger_).get("/rest/v1/companies?select=id");
    EXPECT_EQ(companies.status, 200) << companies.body;
    EXPECT_EQ(companies.json().size(), 1u);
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

// Firm B names a company after a folder of A's company ("<A's id>/tjera",
// as A's signed links show it) and deletes it. No identifier that becomes a
// segment of a storage path may hold a path character, and a company that
// goes takes only the objects whose first segment is its own id.
TEST_F(Documents, AnotherFirmCannotNameACompanyIntoThisOnesFolder) {
  const std::string path = company_ + "/tjera/d7-a.txt";
  ASSERT_EQ(upload(owner_, path, "abc").status, 200);
  auto owner = TestBackend::get().api(owner_);
  ASSERT_EQ(owner.upsert("documents", row("d7", path)).status, 201);
  auto stranger = TestBackend::get().api(stranger_);
  const std::string crafted[] = {company_ + "/tjera", company_ + "/", company_ + "/../" + company_, company_ + "\\tjera",
                                 "..", ".", ".hidden", "", "a\tb", "kompani e re"};
  for (const std::string& id : crafted) {
    const auto made = stranger.upsert("companies", Json{{"id", id}, {"firm_id", stranger_.firmId}, {"name", "Tjera"}});
    EXPECT_EQ(made.status, 400) << id << ": " << made.body;
    EXPECT_EQ(made.json().value("code", ""), "23514") << id;
    EXPECT_EQ(stranger.rpc("delete_company", Json{{"p_id", id}}).status, 403) << id;
  }
  // The ids the application makes, and ones like them, stay free.
  for (const std::string& id : {stranger_.userId, stranger_.userId + "-co", stranger_.userId + ".v2_b"}) {
    EXPECT_EQ(stranger.upsert("companies", Json{{"id", id}, {"firm_id", stranger_.firmId}, {"name", id}}).status, 201)
        << id;
    EXPECT_LT(stranger.rpc("delete_company", Json{{"p_id", id}}).status, 300) << id;
  }

  EXPECT_EQ(read(owner_, path).body, "abc");
  EXPECT_EQ(objectsUnder(company_ + "/"), 1);
  EXPECT_EQ(owner.get("/rest/v1/documents?select=id&id=eq.d7").json().size(), 1u);
  strangerIsAnswered();
}

// A row names only its own bytes: the path its company, folder and id give,
// kept once stored; and a row that goes, by whatever route, takes them along.
TEST_F(Documents, ARowNamesOnlyItsOwnBytesAndTakesThemAlong) {
  const std::string theirs = stranger_.companies.at(0) + "/tjera/t1-a.txt";
  ASSERT_EQ(upload(stranger_, theirs, "theirs").status, 200);
  const std::string own = company_ + "/tjera/";
  ASSERT_EQ(upload(owner_, own + "d8-a.txt", "mine").status, 200);
  ASSERT_EQ(upload(owner_, own + "d9-b.txt", "other").status, 200);
  auto owner = TestBackend::get().api(owner_);
  struct Case {
    const char* what;
    Json row;
  };
  const std::vector<Case> refused = {
      {"another company's file through a parent segment",
       with(row("d8", company_ + "/../" + theirs), "folder", "tjera")},
      {"another company's file", with(row("d8", theirs), "folder", "tjera")},
      {"another document's file", row("d8", own + "d9-b.txt")},
      {"a folder other than the row's", with(row("d8", own + "d8-a.txt"), "folder", "blerje")},
      {"a segment too many", row("d8", own + "x/d8-a.txt")},
      {"a blank in the file name", row("d8", own + "d8-a b.txt")},
      {"a document id with a slash", row("d8/x", own + "d8/x-a.txt")},
      {"a folder with a slash", with(row("d8", own + "d8-a.txt"), "folder", "tjera/x")},
  };
  for (const Case& c : refused) {
    const auto answer = owner.upsert("documents", c.row);
    EXPECT_EQ(answer.status, 400) << c.what << ": " << answer.body;
    EXPECT_EQ(answer.json().value("code", ""), "23514") << c.what;
  }
  ASSERT_EQ(owner.upsert("documents", row("d8", own + "d8-a.txt")).status, 201);
  // Moving it changes its folder, not where its bytes lie; its path stays.
  EXPECT_EQ(owner.patch("/rest/v1/documents?id=eq.d8", Json{{"folder", "blerje"}}).status, 204);
  EXPECT_EQ(owner.upsert("documents", with(row("d8", own + "d8-a.txt"), "folder", "shitje")).status, 201);
  EXPECT_EQ(owner.patch("/rest/v1/documents?id=eq.d8", Json{{"path", own + "d8-b.txt"}}).status, 400);

  // Another firm's plain delete reaches neither the row nor its bytes.
  EXPECT_EQ(TestBackend::get().api(stranger_).del("/rest/v1/documents?id=eq.d8").status, 204);
  EXPECT_EQ(objectsUnder(own + "d8-a.txt"), 1);
  ASSERT_EQ(owner.del("/rest/v1/documents?id=eq.d8").status, 204);
  EXPECT_EQ(owner.get("/rest/v1/documents?id=eq.d8").json(), Json::array());
  EXPECT_EQ(objectsUnder(own + "d8-a.txt"), 0) << "the bytes went with the row";
  EXPECT_EQ(read(owner_, own + "d9-b.txt").body, "other");
  EXPECT_EQ(read(stranger_, theirs).body, "theirs");
  strangerIsAnswered();
}

// A row's path is exactly the one its company, folder, id and name give,
// the name made a file name as the application makes it. Ids hold "-", so
// id "<a>-x" named "y.pdf" gives the path of id "<a>" named "x-y.pdf": a
// path another row holds is refused, and bytes another row still names
// stay when a row goes.
TEST_F(Documents, ARowsPathIsExactlyItsOwnAndNoOtherRowsToo) {
  auto owner = TestBackend::get().api(owner_);
  const std::string own = company_ + "/tjera/";
  const std::string longStem(200, 'a');
  struct Named {
    const char* id;
    std::string name;
    std::string file;
  };
  const std::vector<Named> named = {
      {"n1", "Faturë 1.pdf", "Fature_1.pdf"},
      {"n2", "  Çelësi  i   ri.PDF\t", "Celesi_i_ri.PDF"},
      {"n3", "._-x__y", "x_y"},
      {"n4", "***", "file"},
      {"n5", longStem + ".pdf", std::string(116, 'a') + ".pdf"},
  };
  for (const Named& each : named) {
    Json row = this->row(each.id, own + each.id + "-" + each.file);
    row["name"] = each.name;
    const auto stored = owner.upsert("documents", row);
    EXPECT_EQ(stored.status, 201) << each.name << ": " << stored.body;
    // The name as it was typed is no file name.
    const std::string raw = std::string(each.id) + "b";
    EXPECT_EQ(owner.upsert("documents", with(this->row(raw, own + raw + "-" + each.name), "name", each.name)).status,
              400)
        << each.name;
  }

  const std::string first = own + "d20-x-y.pdf";
  ASSERT_EQ(upload(owner_, first, "first").status, 200);
  ASSERT_EQ(owner.upsert("documents", row("d20", first)).status, 201);
  for (const char* name : {"other.pdf", "y.pdf"}) {
    const auto taken = owner.upsert("documents", with(row("d20-x", first), "name", name));
    EXPECT_EQ(taken.status, 400) << name << ": " << taken.body;
    EXPECT_EQ(taken.json().value("code", ""), "23514") << name;
  }
  EXPECT_EQ(owner.del("/rest/v1/documents?id=eq.d20-x").status, 204);
  EXPECT_EQ(read(owner_, first).body, "first");

  // Two rows stored with one path before this rule: the one that goes
  // leaves the bytes the other names.
  db::Connection database(TestBackend::get().conninfo());
  database.execScript("set session_replication_role = replica");
  database.exec("insert into public.documents (id, company_id, folder, name, path) values ('d20-x', $1, 'tjera', "
                "'y.pdf', $2)",
                {company_, first});
  database.execScript("set session_replication_role = origin");
  ASSERT_EQ(owner.del("/rest/v1/documents?id=eq.d20-x").status, 204);
  EXPECT_EQ(read(owner_, first).body, "first");
  ASSERT_EQ(owner.del("/rest/v1/documents?id=eq.d20").status, 204);
  EXPECT_EQ(objectsUnder(first), 0) << "the last row that names them takes the bytes along";
  strangerIsAnswered();
}

}  // namespace vts::test
