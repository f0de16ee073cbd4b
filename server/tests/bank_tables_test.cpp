/*
 * Runs the statement and till tables through the table API as one company's member and reads the
 * rows back. Each test writes with upsert, checks the status and judges the outcome from a fresh
 * select, so what counts is what was stored. Row ids begin with the member's user id, which keeps
 * them apart from other members' rows on the shared backend.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_backend.h"

namespace vts::test {

namespace {

using BankTables = OneCompanyTest;

// Date, amount and description are the same in each row, so rows differ just by id, company and
// account. A refusal of one row in a block therefore comes down to those three.
Json line(const std::string& id, const std::string& company, const std::string& account) {
  return Json{{"id", id},           {"company_id", company}, {"bank_account_id", account},
              {"date", "2026-03-04"}, {"amount", -12.5},       {"description", "Provizion"}};
}

// A statement arrives as blocks of rows; a block is stored whole or not at
// all, and never into another firm's company.
TEST_F(BankTables, AStatementBlockIsStoredWholeAndNeverIntoAnotherFirm) {
  const std::string account = member_.userId + "-ba";
  ASSERT_EQ(api_->upsert("bank_accounts", Json{{"id", account}, {"company_id", company_}, {"name", "RBKO"}}).status,
            201);
  Json block = Json::array();
  // The ids run from -l0 to -l1999 and the rows go out as one array, so this is a single request.
  // The select below sets no limit and must still answer all 2000.
  for (int i = 0; i < 2000; ++i) block.push_back(line(member_.userId + "-l" + std::to_string(i), company_, account));
  auto stored = api_->upsert("bank_transactions", block);
  ASSERT_EQ(stored.status, 201) << stored.body.substr(0, 300);
  EXPECT_EQ(api_->get("/rest/v1/bank_transactions?select=id&company_id=eq." + company_).json().size(), 2000u);

  const Member other = TestBackend::get().newMember(1);
  // The first row would be accepted alone; the second names a company of the other member. Finding
  // no -m1 afterwards shows that the good row was dropped with the bad one.
  Json mixed = Json::array({line(member_.userId + "-m1", company_, account),
                            line(member_.userId + "-m2", other.companies.at(0), account)});
  auto refused = api_->upsert("bank_transactions", mixed);
  EXPECT_GE(refused.status, 400) << refused.body;
  EXPECT_TRUE(api_->get("/rest/v1/bank_transactions?select=id&id=eq." + member_.userId + "-m1").json().empty());
  const ApiClient otherApi = TestBackend::get().api(other);
  EXPECT_TRUE(otherApi.get("/rest/v1/bank_transactions?select=id&company_id=eq." + company_).json().empty());
}

TEST_F(BankTables, ATillMovementGetsTheMomentItWasEnteredFromTheTable) {
  const std::string id = member_.userId + "-cm";
  ASSERT_EQ(api_->upsert("cash_movements", Json{{"id", id}, {"company_id", company_}, {"date", "2026-03-04"},
                                                {"kind", "out"}, {"amount", 5000}})
                .status,
            201);
  // The insert sent no created_at, so a string here was filled in on the server's side.
  const Json row = api_->get("/rest/v1/cash_movements?select=kind,amount,created_at&id=eq." + id).json().at(0);
  EXPECT_EQ(row.at("kind"), "out");
  EXPECT_EQ(row.at("amount"), 5000);
  EXPECT_TRUE(row.at("created_at").is_string());
}

// A client that backdates a till movement, on insert or on any later write,
// does not move it in the day's order.
TEST_F(BankTables, ATillMovementsMomentIsTheServersWhateverTheClientSends) {
  const std::string id = member_.userId + "-cm-backdated";
  const std::string backdated = "2000-01-01T00:00:00+00:00";
  const auto enteredAt = [&] {
    return api_->get("/rest/v1/cash_movements?select=created_at&id=eq." + id).json().at(0).at("created_at").get<std::string>();
  };
  ASSERT_EQ(api_->upsert("cash_movements", Json{{"id", id}, {"company_id", company_}, {"date", "2026-03-04"},
                                                {"amount", 100}, {"created_at", backdated}})
                .status,
            201);
  const std::string stored = enteredAt();
  // rfind with position 0 tests for a prefix: it gives 0 for a moment starting with "2000-" and
  // npos for any other.
  EXPECT_EQ(stored.rfind("2000-", 0), std::string::npos) << stored;

  // The id is already stored, so this upsert takes the update path. The amount of 200 read at the
  // end shows that the write was applied while created_at stayed as it was.
  EXPECT_EQ(api_->upsert("cash_movements", Json{{"id", id}, {"company_id", company_}, {"date", "2026-03-04"},
                                                {"amount", 200}, {"created_at", backdated}})
                .status,
            201);
  EXPECT_LT(api_->patch("/rest/v1/cash_movements?id=eq." + id, Json{{"created_at", backdated}}).status, 300);
  EXPECT_EQ(enteredAt(), stored);
  EXPECT_EQ(api_->get("/rest/v1/cash_movements?select=amount&id=eq." + id).json().at(0).at("amount"), 200);
}

}  // namespace

}  // namespace vts::test
