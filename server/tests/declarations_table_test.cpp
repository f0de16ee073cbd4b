#include <gtest/gtest.h>

#include <string>

#include "support/test_backend.h"

namespace vts::test {

namespace {

Json declaration(const std::string& id, const std::string& company) {
  return Json{{"id", id},
              {"company_id", company},
              {"company_name", "Klienti"},
              {"type", "TV"},
              {"period", "2025-03"},
              {"boxes", Json{{"Shitjet 18 %", 100.0}, {"TVSH 18 %", 18.0}, {"Blerjet 18 %", 0.0}}},
              {"total", 18.0},
              {"status", "draft"},
              {"note", ""},
              {"created_at", "2025-04-02T09:00:00Z"},
              {"submitted_at", nullptr}};
}

bool serverAlive() { return httpGet(TestBackend::get().port(), "/health").status == 200; }

}  // namespace

// The office's declarations: its own firm reads them with their boxes in the
// order written; nobody else reads, writes or deletes them.
TEST(DeclarationsTable, AnotherFirmNeitherSeesNorTouchesTheDeclarations) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(1);
  const Member other = backend.newMember(1);
  const ApiClient api = backend.api(office);
  const ApiClient stranger = backend.api(other);
  const std::string company = office.companies[0];
  const std::string id = company + ":TV:2025-03";
  ASSERT_EQ(api.upsert("declarations", declaration(id, company)).status, 201);
  const Json stored = api.get("/rest/v1/declarations?select=boxes&id=eq." + id).json();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].at("boxes").dump(), declaration(id, company).at("boxes").dump());

  // Another firm's company id in a declaration of its own, or A's id taken
  // over: refused, and no list changes.
  EXPECT_EQ(stranger.upsert("declarations", declaration(other.userId + "-d", company)).status, 403);
  EXPECT_EQ(stranger.upsert("declarations", declaration(id, other.companies[0])).status, 403);
  EXPECT_EQ(stranger.del("/rest/v1/declarations?id=eq." + id).status, 204);
  EXPECT_EQ(stranger.patch("/rest/v1/declarations?id=eq." + id, Json{{"status", "submitted"}}).status, 204);
  EXPECT_EQ(stranger.get("/rest/v1/declarations").json(), Json::array());
  EXPECT_EQ(backend.api().get("/rest/v1/declarations").json(), Json::array());
  EXPECT_NE(backend.api(office.accessToken() + "x").get("/rest/v1/declarations").status, 200);
  const Json mine = api.get("/rest/v1/declarations?select=id,company_id,status").json();
  EXPECT_EQ(mine, Json::array({Json{{"id", id}, {"company_id", company}, {"status", "draft"}}}));

  // Malformed rows are refused with a clear answer.
  Json badBoxes = declaration(id, company);
  badBoxes["boxes"] = Json::array({1, 2});
  Json badStatus = declaration(id, company);
  badStatus["status"] = "sent";
  Json badTotal = declaration(id, company);
  badTotal["total"] = "Infinity";
  for (const Json& row : {badBoxes, badStatus, badTotal}) {
    EXPECT_EQ(api.upsert("declarations", row).status, 400) << row.dump();
  }
  Json huge = declaration(id, company);
  huge["note"] = std::string(17 << 20, 'x');
  EXPECT_EQ(api.upsert("declarations", huge).status, 413);
  EXPECT_TRUE(serverAlive());
  EXPECT_EQ(api.get("/rest/v1/declarations?select=id").json().size(), 1u);
}

}  // namespace vts::test
