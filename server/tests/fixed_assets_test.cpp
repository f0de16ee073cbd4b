/*
 * Checks the fixed_assets table through the REST API, writing rows by upsert and judging them by
 * the status or by reading them back. Both tests start from the same small valid row and vary it,
 * so a refusal can be traced to the one field that was changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// Leaves out every column that has a default, since the first test relies on their absence; adding
// one here would stop that default being tested.
Json asset(const std::string& id, const std::string& company) {
  return Json{{"id", id}, {"company_id", company}, {"name", "Golf 7"}, {"purchase_date", "2024-03-15"}};
}

using FixedAssets = OneCompanyTest;

TEST_F(FixedAssets, ARowOnlyNamingItsKeysReadsBackWithTheClientsDefaults) {
  const std::string id = member_.userId + "-bare";
  ASSERT_EQ(api_->upsert("fixed_assets", asset(id, company_)).status, 201);
  const Json rows = api_->get("/rest/v1/fixed_assets?select=purchase_date,useful_life_years,category,account,"
                              "is_disposed,odometer,plate&id=eq." + id)
                        .json();
  // Comparing the whole array also proves that the id filter matches exactly one row.
  EXPECT_EQ(rows, Json::array({Json{{"purchase_date", "2024-03-15"},
                                    {"useful_life_years", 5},
                                    {"category", "other"},
                                    {"account", "0300"},
                                    {"is_disposed", false},
                                    {"odometer", nullptr},
                                    {"plate", ""}}}));
}

// A value the client could not read would make the company's whole register
// unreadable; the table refuses it instead.
TEST_F(FixedAssets, ValuesTheClientCannotReadAreRefused) {
  const std::string id = member_.userId + "-bad";
  // Each row breaks one field: 2023 has no 29 February, and 2147483648 and -2147483649 lie one
  // step outside the signed 32-bit range.
  const std::vector<Json> refused = {
      with(asset(id, company_), "name", nullptr),
      with(asset(id, company_), "purchase_date", nullptr),
      with(asset(id, company_), "purchase_date", "15.03.2024"),
      with(asset(id, company_), "purchase_date", "2023-02-29"),
      with(asset(id, company_), "depreciated_through", "dhjetor"),
      with(asset(id, company_), "useful_life_years", 4.5),
      with(asset(id, company_), "odometer", 2147483648.0),
      with(asset(id, company_), "seats", -2147483649.0),
      with(asset(id, company_), "seats", 4.5),
  };
  for (const Json& row : refused) {
    auto answer = api_->upsert("fixed_assets", row);
    EXPECT_EQ(answer.status, 400) << row.dump() << ": " << answer.body;
  }
  // The largest 32-bit value, 2147483647, must still be accepted, which pins the upper limit from
  // both sides.
  const std::string kept = member_.userId + "-kept";
  ASSERT_EQ(api_->upsert("fixed_assets", with(with(asset(kept, company_), "odometer", 2147483647), "seats", 4))
                .status,
            201);
}

}  // namespace

}  // namespace vts::test
