/*
 * Checks the partners and items tables over the REST interface: the defaults they fill in, the
 * values they refuse, and the wall between firms. partner() and item() build valid rows, and the
 * refusal cases change one field of such a row, so that a 400 can be put down to that field. The
 * last test works with two members, one of whom tries to reach the other's rows, and reads back as
 * the owner to see that nothing changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

Json partner(const std::string& id, const std::string& company) {
  return Json{{"id", id}, {"company_id", company}, {"name", "Drita SH.P.K."}, {"kind", "customer"}};
}

Json item(const std::string& id, const std::string& company) {
  return Json{{"id", id},
              {"company_id", company},
              {"name", "Vaj ulliri 1 L"},
              {"vat_rate", "reduced"},
              {"barcodes", Json::array({Json{{"code", "3800123456796"}, {"qty", 6}}})}};
}

// A member's company and the partners and items rows the client writes.
using PartnersAndItems = OneCompanyTest;

// The reads select just the defaulted columns, so the comparison is exact and also proves that one
// row came back. The default kind is both, not the customer that partner() sends.
TEST_F(PartnersAndItems, ARowOnlyNamingItsKeysReadsBackWithTheClientsDefaults) {
  const std::string id = member_.userId + "-bare";
  ASSERT_EQ(api_->upsert("partners", Json{{"id", id}, {"company_id", company_}, {"name", "X"}}).status, 201);
  ASSERT_EQ(api_->upsert("items", Json{{"id", id}, {"company_id", company_}, {"name", "X"}}).status, 201);
  const Json partners = api_->get("/rest/v1/partners?select=kind,country,payment_term_days,is_archived&id=eq." + id).json();
  EXPECT_EQ(partners, Json::array({Json{{"kind", "both"}, {"country", "Kosovë"}, {"payment_term_days", 30},
                                        {"is_archived", false}}}));
  const Json items =
      api_->get("/rest/v1/items?select=unit,vat_rate,revenue_account,expense_account,barcodes&id=eq." + id).json();
  EXPECT_EQ(items, Json::array({Json{{"unit", "copë"}, {"vat_rate", "standard"}, {"revenue_account", "7000"},
                                     {"expense_account", "5000"}, {"barcodes", Json::array()}}}));
}

// A value the client could not read would make the company's whole list
// unreadable; the table refuses it instead.
TEST_F(PartnersAndItems, ValuesTheClientCannotReadAreRefused) {
  struct Case {
    const char* table;
    Json row;
  };
  const std::string id = member_.userId + "-bad";
  // The values are near misses: Customer differs from the accepted customer only in its capital,
  // 18 is a rate where a name such as reduced belongs, and the barcodes are a single object
  // instead of an array.
  const std::vector<Case> refused = {
      {"partners", with(partner(id, company_), "kind", "Customer")},
      {"partners", with(partner(id, company_), "name", nullptr)},
      {"items", with(item(id, company_), "vat_rate", "18")},
      {"items", with(item(id, company_), "barcodes", Json{{"code", "1"}})},
      {"items", with(item(id, company_), "name", nullptr)},
  };
  for (const Case& c : refused) {
    auto answer = api_->upsert(c.table, c.row);
    EXPECT_EQ(answer.status, 400) << c.row.dump() << ": " << answer.body;
  }
}

// Another firm's company in a row is refused by the row rules, whether the
// row is new or one of that firm's own taken over by its id; nothing of it
// can be read.
TEST_F(PartnersAndItems, AnotherFirmsCompanyIsRefusedByTheRowRules) {
  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi = TestBackend::get().api(other);
  const std::string mine = member_.userId + "-own";
  ASSERT_EQ(api_->upsert("partners", partner(mine, company_)).status, 201);
  ASSERT_EQ(api_->upsert("items", item(mine, company_)).status, 201);
  for (const char* table : {"partners", "items"}) {
    SCOPED_TRACE(table);
    // The table name is turned into a std::string so that == compares the text and not the
    // pointers.
    const auto row = [&](const std::string& id, const std::string& company) {
      return std::string(table) == "partners" ? partner(id, company) : item(id, company);
    };
    // Three different ways in: a new id in the foreign company, the existing row as it stands, and
    // the existing row moved to the caller's own company. In the last the new company would be
    // allowed, so the refusal has to come from the row already stored.
    EXPECT_EQ(otherApi.upsert(table, row(other.userId + "-in-foreign", company_)).status, 403);
    EXPECT_EQ(otherApi.upsert(table, row(mine, company_)).status, 403);
    EXPECT_EQ(otherApi.upsert(table, row(mine, other.companies.at(0))).status, 403);
    // Reading is not answered with an error: rows the caller may not see are simply left out.
    EXPECT_EQ(otherApi.get(std::string("/rest/v1/") + table + "?company_id=eq." + company_).json(), Json::array());
    // A patch that reaches no visible row still answers 204, so the status alone does not show
    // that the name was kept; the owner's read below does.
    EXPECT_EQ(otherApi.patch(std::string("/rest/v1/") + table + "?id=eq." + mine, Json{{"name", "Taken"}}).status,
              204);
    const Json kept = api_->get(std::string("/rest/v1/") + table + "?select=company_id,name&id=eq." + mine).json();
    EXPECT_EQ(kept, Json::array({Json{{"company_id", company_}, {"name", row(mine, company_).at("name")}}}));
  }
}

}  // namespace

}  // namespace vts::test
