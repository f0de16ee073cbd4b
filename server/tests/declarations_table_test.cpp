#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// A declaration names one of the seven forms and a period that form has;
// anything else, crafted or not, is refused naming the column, and what is
// stored stays as it was.
TEST(DeclarationsTable, UnknownFormsAndImpossiblePeriodsAreRefusedNamingTheColumn) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(1);
  const ApiClient api = backend.api(office);
  const std::string company = office.companies[0];
  const auto row = [&company](const std::string& type, const std::string& period) {
    Json written = declaration(company + ":" + type + ":" + period, company);
    written["type"] = type;
    written["period"] = period;
    return written;
  };
  struct Case {
    const char* type;
    std::string period;
    const char* named;
  };
  const Case refused[] = {
      {"XX", "2025-03", "declarations.type"},   {"tv", "2025-03", "declarations.type"},
      {"", "2025", "declarations.type"},        {"TV", "2025-13", "declarations.period"},
      {"TV", "2025-00", "declarations.period"}, {"WM", "0000-03", "declarations.period"},
      {"WR", "1899-12", "declarations.period"}, {"TV", "2025-3", "declarations.period"},
      {"TV", "2025-03\n", "declarations.period"}, {"TV", "2025-T1", "declarations.period"},
      {"IL", "2025-T5", "declarations.period"}, {"QL", "2025-03", "declarations.period"},
      {"CD", "2025-03", "declarations.period"}, {"PD", "12025", "declarations.period"},
      {"PD", std::string(100000, '9'), "declarations.period"},
  };
  for (const Case& c : refused) {
    const HttpAnswer answer = api.upsert("declarations", row(c.type, c.period));
    EXPECT_EQ(answer.status, 400) << c.type << " " << c.period.substr(0, 20);
    EXPECT_NE(answer.body.find(c.named), std::string::npos) << answer.body.substr(0, 200);
  }
  EXPECT_EQ(api.get("/rest/v1/declarations?select=id").json(), Json::array());

  // Each form's own periods, the years' edges included, are taken.
  for (const auto& [type, period] : std::vector<std::pair<std::string, std::string>>{
           {"WM", "2025-03"}, {"WR", "1900-01"}, {"TV", "9999-12"}, {"IL", "2025-T4"},
           {"QL", "2025-T1"}, {"CD", "2025"}, {"PD", "2024"}}) {
    EXPECT_EQ(api.upsert("declarations", row(type, period)).status, 201) << type << " " << period;
  }
  // A form changed alone must fit the period it keeps.
  const std::string monthly = company + ":TV:9999-12";
  EXPECT_EQ(api.patch("/rest/v1/declarations?id=eq." + monthly, Json{{"type", "CD"}}).status, 400);
  EXPECT_EQ(api.get("/rest/v1/declarations?select=type&id=eq." + monthly).json(),
            Json::array({Json{{"type", "TV"}}}));
  EXPECT_EQ(api.get("/rest/v1/declarations?select=id").json().size(), 7u);
  EXPECT_TRUE(serverAlive());
}

// A total or a box past what cents hold, or a time out of the years 1900 to
// 9999, is refused naming the column; the bounds themselves are taken.
TEST(DeclarationsTable, AmountsPastCentsAndEndlessTimesAreRefusedNamingTheColumn) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(1);
  const ApiClient api = backend.api(office);
  const std::string id = office.companies[0] + ":TV:2025-03";
  struct Case {
    const char* column;
    Json value;
  };
  const Case refused[] = {
      {"total", 1e308},
      {"total", -90071992547409.93},
      {"boxes", Json{{"Shitjet 18 %", 100.0}, {"TVSH 18 %", 1e308}}},
      {"created_at", "infinity"},
      {"submitted_at", "294000-04-02T09:00:00Z"},
  };
  for (const Case& c : refused) {
    Json written = declaration(id, office.companies[0]);
    written[c.column] = c.value;
    const HttpAnswer answer = api.upsert("declarations", written);
    EXPECT_EQ(answer.status, 400) << c.column << " " << c.value.dump();
    EXPECT_NE(answer.body.find(std::string("declarations.") + c.column), std::string::npos)
        << answer.body.substr(0, 200);
  }
  EXPECT_EQ(api.get("/rest/v1/declarations?select=id").json(), Json::array());
  Json edge = declaration(id, office.companies[0]);
  edge["total"] = -90071992547409.92;
  edge["boxes"] = Json{{"TVSH 18 %", 90071992547409.92}};
  edge["submitted_at"] = "9999-12-31T09:00:00Z";
  EXPECT_EQ(api.upsert("declarations", edge).status, 201);
  EXPECT_TRUE(serverAlive());
}

}  // namespace vts::test
