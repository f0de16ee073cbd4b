/*
 * Sends requests to the table endpoints over HTTP and compares the answers with fixed
 * expectations: filters, order, limits, value types, updates, deletes and error bodies. RestTables
 * gives each test a new member and upserts five companies before the body runs, with ids that
 * begin with the member's user id so that rows of different tests do not collide. Reads such as
 * order=name.desc name no firm, so the exact lists expected here hold only while a caller sees the
 * rows of its own firm alone.
 */
#include <gtest/gtest.h>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// The city is a Json and not a string so that a row can carry a null city, which the nullsfirst
// and nullslast cases depend on.
Json company(const Member& member, const std::string& id, const std::string& name, const Json& city, int month) {
  return Json{{"id", id}, {"firm_id", member.firmId}, {"name", name}, {"city", city},
              {"fiscal_year_start_month", month}};
}

// Keeps the order of the answer, so comparing the result checks the sorting as well as the
// selection. at() throws on a row without a name, so a query read through this must select that
// column.
std::vector<std::string> names(const Json& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.at("name").get<std::string>());
  return out;
}

// A firm without companies, then five of its own.
class RestTables : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(0);
    api_ = std::make_unique<ApiClient>(TestBackend::get().api(member_));
    const std::string p = member_.userId + "-";
    Json rows = Json::array({company(member_, p + "a", "Alfa", "Prishtinë", 1),
                             company(member_, p + "b", "Beta", nullptr, 4),
                             company(member_, p + "g", "Gama", "Pejë", 7),
                             company(member_, p + "d", "Delta", nullptr, 10),
                             company(member_, p + "o", "Omega, Ltd", "Ferizaj", 12)});
    // A fatal failure in SetUp keeps the test body from running, so no test starts without its
    // five companies.
    auto answer = api_->upsert("companies", rows);
    ASSERT_EQ(answer.status, 201) << answer.body;
  }

  Member member_;
  std::unique_ptr<ApiClient> api_;
};

}  // namespace

TEST_F(RestTables, FiltersOrderAndLimit) {
  struct Case {
    std::string query;
    std::vector<std::string> expected;
  };
  // The start months are Alfa 1, Beta 4, Gama 7, Delta 10 and Omega 12. Two filters on one column
  // must both hold, so gte.4 with lte.7 leaves Beta and Gama; neq.Alfa by month descending with
  // limit 2 gives 12 and 10. The quotes in the in list keep the comma of "Omega, Ltd" from
  // splitting it, and an unmatched name such as Nobody is no error. In the sixth case the column
  // name itself is percent-encoded and must be decoded before it is looked up.
  const std::vector<Case> cases = {
      {"order=name.desc", {"Omega, Ltd", "Gama", "Delta", "Beta", "Alfa"}},
      {"name=eq.Beta", {"Beta"}},
      {"fiscal_year_start_month=gte.4&fiscal_year_start_month=lte.7&order=name.asc", {"Beta", "Gama"}},
      {"name=neq.Alfa&order=fiscal_year_start_month.desc&limit=2", {"Omega, Ltd", "Delta"}},
      {"name=in.(Alfa,%22Omega,%20Ltd%22,Nobody)&order=name.asc", {"Alfa", "Omega, Ltd"}},
      {"%6eame=eq.%4Fmega%2c%20Ltd", {"Omega, Ltd"}},
      {"order=city.asc.nullsfirst,name.asc", {"Beta", "Delta", "Omega, Ltd", "Gama", "Alfa"}},
      {"order=city.desc.nullslast,name.desc", {"Alfa", "Gama", "Omega, Ltd", "Delta", "Beta"}},
      {"limit=0", {}},
  };
  for (const auto& c : cases) {
    auto answer = api_->get("/rest/v1/companies?select=name,city&" + c.query);
    ASSERT_EQ(answer.status, 200) << c.query << ": " << answer.body;
    EXPECT_EQ(names(answer.json()), c.expected) << c.query;
  }
  auto columns = api_->get("/rest/v1/companies?select=name,city&name=eq.Beta").json();
  ASSERT_EQ(columns.size(), 1u);
  // Compared as text, so name must come before city, as in the select, and the empty city must be
  // present as null and not left out.
  EXPECT_EQ(columns[0].dump(), R"({"name":"Beta","city":null})");
}

TEST_F(RestTables, CompanyRowKeepsTypesAndJsonKeyOrder) {
  const std::string id = member_.userId + "-full";
  // The key zeta stands before alpha, and 4291404327 is more than a signed 32-bit integer holds,
  // so sorted keys or a narrowed number would show in the comparison below.
  Json row = Json::parse(R"({"id":"","firm_id":"","name":"Full","nui":"810","fiscal_number":"","vat_number":"",
    "is_vat_registered":false,"address":"Rr. 1","city":"Prizren","email":"a@b.c","phone":"","bank_name":"","iban":"",
    "invoice_prefix":"F-","legal_form":"B.I.","fiscal_year_start_month":1,"logo_base64":null,
    "invoice_design":{"layout":"band","accent":4291404327,"show_logo":true,"logo_size":44.5,"show_sender":false,
      "show_signatures":true,"ink":4279705884},
    "rental_settings":{"zeta":1,"alpha":2},"invoice_footer":"","stamp_base64":null,
    "declaration_defaults":{"zero":true,"zero_wages":false,"voluntary":false,"wr_zero":true},
    "signature_base64":null,"is_archived":false,"sector":"rentacar","trade_name":"","representative":"",
    "tax_regime":"presumptive_trade","fiscalization_code":"","allow_negative_stock":true,
    "units":[{"name":"Shop","city":"Prizren","address":"","number":"1","activities":["retail"]}],
    "modules":["accounting","pos"]})");
  row["id"] = id;
  row["firm_id"] = member_.firmId;
  auto written = api_->upsert("companies", row);
  ASSERT_EQ(written.status, 201) << written.body;
  EXPECT_EQ(written.body, "");

  auto read = api_->get("/rest/v1/companies?select=*&id=eq." + id);
  ASSERT_EQ(read.status, 200) << read.body;
  const Json stored = read.json().at(0);
  // Walks the written columns only, so the server may answer with more. dump() tells the number
  // 44.5 from the text "44.5" and exposes the key order inside nested objects, which a plain
  // comparison of values could miss.
  for (const auto& item : row.items()) {
    EXPECT_EQ(stored.at(item.key()).dump(), item.value().dump()) << item.key();
  }
  EXPECT_TRUE(stored.at("logo_path").is_null());

  // An upsert replaces only the columns it names.
  auto renamed = api_->post("/rest/v1/companies", Json{{"id", id}, {"firm_id", member_.firmId}, {"name", "Renamed"}},
                            "resolution=merge-duplicates,return=representation");
  ASSERT_EQ(renamed.status, 201) << renamed.body;
  EXPECT_EQ(renamed.json().at(0).at("name"), "Renamed");
  EXPECT_EQ(renamed.json().at(0).at("city"), "Prizren");
}

TEST_F(RestTables, UpdateAndDeleteByFilters) {
  const std::string prefix = member_.userId + "-";
  // Months 7, 10 and 12 match, so Gama, Delta and Omega move to Gjilan while Alfa and Beta keep
  // their city.
  auto update = api_->patch("/rest/v1/companies?fiscal_year_start_month=gte.7", Json{{"city", "Gjilan"}});
  EXPECT_EQ(update.status, 204) << update.body;
  auto cities = api_->get("/rest/v1/companies?select=name&city=eq.Gjilan&order=name.asc").json();
  EXPECT_EQ(names(cities), (std::vector<std::string>{"Delta", "Gama", "Omega, Ltd"}));

  const std::string companyId = prefix + "a";
  Json partners = Json::array();
  for (const char* id : {"p1", "p2", "p3"}) partners.push_back(Json{{"id", prefix + id}, {"company_id", companyId}});
  ASSERT_EQ(api_->upsert("partners", partners).status, 201);
  EXPECT_EQ(api_->del("/rest/v1/partners?id=eq." + prefix + "p2").status, 204);
  // Both filters must hold for a row to go. With p2 deleted above and p3 here, p1 is what the last
  // read finds, which also shows that neither delete reached past its filter.
  EXPECT_EQ(api_->del("/rest/v1/partners?id=in.(" + prefix + "p3)&company_id=eq." + companyId).status, 204);
  auto left = api_->get("/rest/v1/partners?company_id=eq." + companyId).json();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].at("id"), prefix + "p1");
}

TEST_F(RestTables, RefusesUnknownNamesAndMalformedRequests) {
  struct Case {
    std::string what;
    HttpAnswer answer;
    int status;
    std::string code;
    std::string message;
  };
  const std::string id = member_.userId + "-a";
  // The requests are sent while this list is being built, so every answer exists before the first
  // check. The upsert case aims at the id of Alfa, a row that SetUp has already stored.
  const std::vector<Case> cases = {
      {"upsert with an unknown column",
       api_->upsert("companies", Json{{"id", id}, {"firm_id", member_.firmId}, {"name", "X"}, {"colour", "red"}}), 400,
       "PGRST204", "Could not find the 'colour' column of 'companies' in the schema cache"},
      {"update with an unknown column", api_->patch("/rest/v1/partners?id=eq.x", Json{{"note", "n"}}), 400, "PGRST204",
       "Could not find the 'note' column of 'partners' in the schema cache"},
      {"unknown table", api_->get("/rest/v1/nothing?select=*"), 404, "PGRST205",
       "Could not find the table 'public.nothing' in the schema cache"},
      {"table outside the API", api_->get("/rest/v1/schema_migrations"), 404, "PGRST205",
       "Could not find the table 'public.schema_migrations' in the schema cache"},
      {"unknown column in a filter", api_->get("/rest/v1/companies?colour=eq.red"), 400, "42703",
       "column companies.colour does not exist"},
      {"unknown operator", api_->get("/rest/v1/companies?name=like.A*"), 400, "PGRST100", ""},
      {"unclosed quote", api_->get("/rest/v1/companies?name=in.(%22A)"), 400, "PGRST100", ""},
      {"bad limit", api_->get("/rest/v1/companies?limit=-1"), 400, "PGRST100", ""},
      {"bad order", api_->get("/rest/v1/companies?order=name.sideways"), 400, "PGRST100", ""},
      {"value of the wrong type", api_->get("/rest/v1/companies?fiscal_year_start_month=eq.May"), 400, "22P02", ""},
      {"unknown procedure", api_->rpc("nothing"), 404, "PGRST202", "Could not find the function public.nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.answer.status, c.status) << c.what << ": " << c.answer.body;
    const Json body = c.answer.json();
    EXPECT_EQ(body.at("code"), c.code) << c.what;
    // An empty message in a case means that only the status and the code are fixed, and the
    // wording is left open.
    if (!c.message.empty()) {
      EXPECT_EQ(body.at("message"), c.message) << c.what;
    }
    EXPECT_TRUE(body.contains("details") && body.contains("hint")) << c.what;
  }
}

}  // namespace vts::test
