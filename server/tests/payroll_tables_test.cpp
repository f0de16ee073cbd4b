/*
 * Checks employees, payslips and leave requests over the REST interface: defaults, refused values,
 * and who can reach the rows. The helpers leave out the columns that have defaults under test, or
 * are spoiled one field at a time for the refusals. The last test stores one row per table as the
 * firm's member, then tries them as another firm, without a sign-in and with a damaged token,
 * reading back as the owner after the attempts to change them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

Json employee(const std::string& id, const std::string& company) {
  return Json{{"id", id}, {"company_id", company}, {"name", "Ana Krasniqi"}, {"gross_salary", 850}};
}

// The employee_id is a fixed text that no test here stores as an employee, and the upserts still
// expect 201, so a payslip does not need a matching employee row.
Json payslip(const std::string& id, const std::string& company) {
  return Json{{"id", id},   {"company_id", company}, {"employee_id", "e1"},
              {"year", 2025}, {"month", 3},            {"gross", 850},
              {"net", 748.95}};
}

// Kind, days and status are left out on purpose of the defaults test, which reads them back.
Json leave(const std::string& id, const std::string& company) {
  return Json{{"id", id},
              {"company_id", company},
              {"employee_id", "e1"},
              {"from_date", "2025-03-03"},
              {"to_date", "2025-03-07"}};
}

using PayrollTables = OneCompanyTest;

TEST_F(PayrollTables, RowsNamingOnlyTheirKeysReadBackWithTheClientsDefaults) {
  const std::string id = member_.userId + "-bare";
  ASSERT_EQ(api_->upsert("employees", Json{{"id", id}, {"company_id", company_}, {"name", "Ana"}}).status, 201);
  EXPECT_EQ(api_->get("/rest/v1/employees?select=gross_salary,is_primary_employer,is_active,contract_kind,"
                      "weekly_hours,work_hours,employment_type&id=eq." + id)
                .json(),
            Json::array({Json{{"gross_salary", 0},
                              {"is_primary_employer", true},
                              {"is_active", true},
                              {"contract_kind", "indefinite"},
                              {"weekly_hours", 40},
                              {"work_hours", "08:00–16:00"},
                              {"employment_type", "full_time"}}}));
  // The leave runs from 3 to 7 March, yet days reads back as 1: the column takes its default and
  // is not worked out from the dates.
  ASSERT_EQ(api_->upsert("leave_requests", leave(id, company_)).status, 201);
  EXPECT_EQ(api_->get("/rest/v1/leave_requests?select=kind,days,status,decided_on&id=eq." + id).json(),
            Json::array({Json{{"kind", "annual"}, {"days", 1}, {"status", "requested"}, {"decided_on", nullptr}}}));
  ASSERT_EQ(api_->upsert("payslips", payslip(id, company_)).status, 201);
  EXPECT_EQ(api_->get("/rest/v1/payslips?select=is_posted,bonus&id=eq." + id).json(),
            Json::array({Json{{"is_posted", false}, {"bonus", 0}}}));
}

// A value the client could not read would make the company's whole list
// unreadable, and a salary that is no amount would pay nonsense.
TEST_F(PayrollTables, ValuesTheClientCannotReadOrPayAreRefused) {
  const std::string id = member_.userId + "-bad";
  // NaN and Infinity are strings because JSON has no literals for them. 2147483648 is one more
  // than a signed 32-bit integer can hold, and 2023-02-29 is well formed but does not exist, as
  // 2023 was no leap year.
  const std::vector<std::pair<std::string, Json>> refused = {
      {"employees", with(employee(id, company_), "name", nullptr)},
      {"employees", with(employee(id, company_), "gross_salary", -1)},
      {"employees", with(employee(id, company_), "gross_salary", "NaN")},
      {"employees", with(employee(id, company_), "start_date", "5 mars")},
      {"employees", with(employee(id, company_), "weekly_hours", 2147483648.0)},
      {"payslips", with(payslip(id, company_), "month", 13)},
      {"payslips", with(payslip(id, company_), "year", nullptr)},
      {"payslips", with(payslip(id, company_), "net", "Infinity")},
      {"leave_requests", with(leave(id, company_), "to_date", nullptr)},
      {"leave_requests", with(leave(id, company_), "from_date", "2023-02-29")},
  };
  for (const auto& [table, row] : refused) {
    auto answer = api_->upsert(table, row);
    EXPECT_EQ(answer.status, 400) << table << " " << row.dump() << ": " << answer.body;
  }
}

// Salaries are personal data: nobody outside the firm reads or writes them.
TEST_F(PayrollTables, AnotherFirmNeitherSeesNorTouchesTheStaff) {
  // The three rows share one id, each in its own table, so the loop below can use the same filter
  // for all of them.
  const std::string id = member_.userId + "-e";
  ASSERT_EQ(api_->upsert("employees", employee(id, company_)).status, 201);
  ASSERT_EQ(api_->upsert("payslips", payslip(id, company_)).status, 201);
  ASSERT_EQ(api_->upsert("leave_requests", leave(id, company_)).status, 201);

  const Member other = TestBackend::get().newMember(1);
  const ApiClient stranger = TestBackend::get().api(other);
  const ApiClient anonymous = TestBackend::get().api();
  // A real token with one character added, so it no longer matches what was issued.
  const ApiClient forged = TestBackend::get().api(member_.accessToken() + "x");
  for (const char* table : {"employees", "payslips", "leave_requests"}) {
    const std::string all = std::string("/rest/v1/") + table;
    EXPECT_EQ(stranger.get(all + "?company_id=eq." + company_).json(), Json::array()) << table;
    EXPECT_EQ(stranger.get(all + "?id=eq." + id).json(), Json::array()) << table;
    // Without a sign-in the list is empty, while the damaged token below must not get a 200 at
    // all: it is not treated as if no token had been sent.
    EXPECT_EQ(anonymous.get(all).json(), Json::array()) << table;
    EXPECT_NE(forged.get(all).status, 200) << table;
    // Deleting or patching rows the caller cannot see answers 204 all the same. The proof is the
    // owner's read that follows: the row is still there, so the delete missed it, and its company
    // is unchanged, so the patch did too.
    EXPECT_EQ(stranger.del(all + "?id=eq." + id).status, 204) << table;
    EXPECT_EQ(stranger.patch(all + "?id=eq." + id, Json{{"company_id", other.companies[0]}}).status, 204) << table;
    EXPECT_EQ(api_->get(all + "?select=company_id&id=eq." + id).json(),
              Json::array({Json{{"company_id", company_}}}))
        << table;
  }
  // Unlike the patch, an upsert is refused openly with 403, whether it overwrites the stored row,
  // moves it to the caller's company or adds a new payslip to the foreign one.
  EXPECT_EQ(stranger.upsert("employees", with(employee(id, company_), "gross_salary", 1)).status, 403);
  EXPECT_EQ(stranger.upsert("employees", employee(id, other.companies[0])).status, 403);
  EXPECT_EQ(stranger.upsert("payslips", payslip(other.userId + "-p", company_)).status, 403);
  // Had the first upsert gone through, the salary would now read 1.
  EXPECT_EQ(api_->get("/rest/v1/employees?select=gross_salary&id=eq." + id).json(),
            Json::array({Json{{"gross_salary", 850}}}));
}

}  // namespace

}  // namespace vts::test
