#include <gtest/gtest.h>

#include <string>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// A stored book as the client writes it: header row, one data row.
Json book(const std::string& company, const std::string& period, double total) {
  return Json{{"id", company + ":sales:" + period},
              {"company_id", company},
              {"company_name", "Klienti"},
              {"kind", "sales"},
              {"period", period},
              {"rows", Json::array({Json::array({"Nr.", "Fatura", nullptr}),
                                    Json::array({1, "05.03.2025", "F-1", "Drita", "810", total})})},
              {"rows_count", 1},
              {"total", total},
              {"source", "registered"},
              {"vat", true},
              {"created_at", "2025-04-02T09:00:00Z"}};
}

bool serverAlive() { return httpGet(TestBackend::get().port(), "/health").status == 200; }

}  // namespace

// A firm's books are its own: another firm can neither file a book under the
// firm's company, nor take over the firm's book by its id, nor replace,
// change or delete it; what the firm reads stays as it wrote it.
TEST(AtkBooksTable, AnotherFirmsCompanyOrBookIsRefusedAndNothingChanges) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(1);
  const Member other = backend.newMember(1);
  const ApiClient api = backend.api(office);
  const ApiClient stranger = backend.api(other);
  const std::string company = office.companies[0];
  const std::string foreignCompany = other.companies[0];
  const Json mine = book(company, "2025-03", 180.0);
  ASSERT_EQ(api.upsert("atk_books", mine).status, 201);
  const std::string query = "/rest/v1/atk_books?select=id,company_id,rows,rows_count,total&order=id";
  const Json before = api.get(query).json();
  ASSERT_EQ(before.size(), 1u);

  // A book of the stranger's own under the office's company; the office's
  // book id moved over to the stranger's company; the office's book
  // rewritten in place.
  Json ownIdInOurCompany = book(company, "2025-04", 1.0);
  ownIdInOurCompany["id"] = other.userId + "-book";
  Json ourIdInTheirCompany = book(foreignCompany, "2025-03", 1.0);
  ourIdInTheirCompany["id"] = mine["id"];
  Json ourBookRewritten = book(company, "2025-03", 1.0);
  for (const Json& row : {ownIdInOurCompany, ourIdInTheirCompany, ourBookRewritten}) {
    EXPECT_EQ(stranger.upsert("atk_books", row).status, 403) << row.dump().substr(0, 200);
  }
  const std::string byId = "/rest/v1/atk_books?id=eq." + mine["id"].get<std::string>();
  EXPECT_EQ(stranger.del(byId).status, 204);
  EXPECT_EQ(stranger.del("/rest/v1/atk_books?company_id=eq." + company).status, 204);
  EXPECT_EQ(stranger.patch(byId, Json{{"total", 0}, {"company_id", foreignCompany}}).status, 204);
  EXPECT_EQ(stranger.get("/rest/v1/atk_books?select=id").json(), Json::array());

  // Without a key or with a forged token nothing is read or written.
  EXPECT_NE(ApiClient(backend.port(), "", "").get("/rest/v1/atk_books?select=id").status, 200);
  EXPECT_EQ(backend.api("forged.token.value").get("/rest/v1/atk_books?select=id").status, 401);
  EXPECT_GE(backend.api("forged.token.value").upsert("atk_books", ourBookRewritten).status, 400);
  EXPECT_GE(backend.api("forged.token.value").del(byId).status, 400);
  backend.api().del(byId);  // the key alone: whatever the answer, nothing goes

  // Malformed and oversized books are refused before anything is stored.
  Json badKind = book(company, "2025-05", 1.0);
  badKind["kind"] = "both";
  Json badRows = book(company, "2025-05", 1.0);
  badRows["rows"] = Json::array({Json{{"a", 1}}});
  Json badTotal = book(company, "2025-05", 1.0);
  badTotal["total"] = "Infinity";
  for (const Json& row : {badKind, badRows, badTotal}) {
    EXPECT_EQ(api.upsert("atk_books", row).status, 400) << row.dump().substr(0, 200);
  }
  Json huge = book(company, "2025-05", 1.0);
  huge["rows"][1][3] = std::string(17 << 20, 'x');
  EXPECT_EQ(api.upsert("atk_books", huge).status, 413);
  EXPECT_TRUE(serverAlive());

  EXPECT_EQ(api.get(query).json(), before);
  // The office itself still deletes its own book.
  EXPECT_EQ(api.del(byId).status, 204);
  EXPECT_EQ(api.get(query).json(), Json::array());
}

}  // namespace vts::test
