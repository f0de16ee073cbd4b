/*
 * Checks how the payroll codecs turn employees, payslips and leave requests into JSON rows and
 * read them back. Values go out through toRow and return through fromRow, and hand-built rows
 * stand for stored data that is sparse or odd. Reading is lenient about optional columns that are
 * absent and about enumeration names it doesn't know, which become defaults. It is strict about
 * identifying columns and wrong types, which throw std::invalid_argument.
 */
#include "features/payroll/data/payroll_codecs.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vt {

TEST(PayrollCodecs, EmployeeRowsReadMissingColumnsAsDefaults) {
  const EmployeeCodec codec;
  const Employee bare = codec.fromRow(Json{{"id", "e1"}, {"company_id", "c1"}, {"name", "Ana"}});
  EXPECT_EQ(bare, (Employee{.id = "e1", .companyId = "c1", .name = "Ana"}));

  // The leap day shows that dates are written in ISO order with a real calendar day, and the
  // fields left out here show what an unset value becomes.
  Json row = codec.toRow(Employee{.id = "e1",
                                  .companyId = "c1",
                                  .name = "Ana",
                                  .grossSalary = 850.5,
                                  .startDate = QDate(2024, 2, 29),
                                  .isPrimaryEmployer = false,
                                  .contractKind = ContractKind::fixed,
                                  .employmentType = EmploymentType::intern});
  EXPECT_EQ(row["start_date"], "2024-02-29");
  // An unset date is written as an explicit null, not left out of the row.
  EXPECT_EQ(row["end_date"], nullptr);
  EXPECT_EQ(row["contract_kind"], "fixed");
  EXPECT_EQ(row["employment_type"], "intern");
  EXPECT_EQ(codec.fromRow(row), codec.fromRow(codec.toRow(codec.fromRow(row))));

  // From here the written row is altered to hold values the codec must tolerate. Hours of 37.5 are
  // cut to 37, not rounded to 38, and the integer 900 is accepted as a salary. Enumeration names
  // match exactly, so "Fixed" with a capital falls back to indefinite and "seasonal" to full time.
  row["weekly_hours"] = 37.5;
  row["gross_salary"] = 900;
  row["employment_type"] = "seasonal";
  row["contract_kind"] = "Fixed";
  const Employee read = codec.fromRow(row);
  EXPECT_EQ(read.weeklyHours, 37);
  EXPECT_DOUBLE_EQ(read.grossSalary, 900);
  EXPECT_EQ(read.employmentType, EmploymentType::fullTime);
  EXPECT_EQ(read.contractKind, ContractKind::indefinite);

  // A column that is present with the wrong type is an error, unlike one that is missing. The text
  // "850" is not converted to a number, and "5 mars" is not taken as an unset date.
  for (const auto& [column, value] : std::vector<std::pair<const char*, Json>>{
           {"name", nullptr}, {"position", 5}, {"start_date", "5 mars"}, {"gross_salary", "850"}}) {
    // Each case spoils a fresh copy, so the exception can come from that one column alone.
    Json bad = row;
    bad[column] = value;
    EXPECT_THROW(codec.fromRow(bad), std::invalid_argument) << column;
  }
}

TEST(PayrollCodecs, PayslipAndLeaveRowsRoundTripAndTakeTheirDefaults) {
  const PayslipCodec payslips;
  // The gross of 850.004 has a fraction of a cent on purpose: the row must carry it unrounded for
  // the two payslips to compare equal.
  const Payslip slip{.id = "ps-e1-2025-3", .companyId = "c1", .employeeId = "e1", .employeeName = "Ana",
                     .year = 2025, .month = 3, .gross = 850.004, .pensionEmployee = 42.5, .pensionEmployer = 42.5,
                     .incomeTax = 58.55, .net = 748.95, .isPosted = true};
  EXPECT_EQ(payslips.fromRow(payslips.toRow(slip)), slip);
  EXPECT_FALSE(payslips.fromRow(Json{{"id", "p"}, {"company_id", "c"}, {"employee_id", "e"}, {"year", 2025},
                                     {"month", 3}})
                   .isPosted);
  // Without a month the payslip belongs to no pay period, so the row is refused and no default is
  // put in.
  EXPECT_THROW(payslips.fromRow(Json{{"id", "p"}, {"company_id", "c"}, {"employee_id", "e"}, {"year", 2025}}),
               std::invalid_argument);

  const LeaveCodec leaves;
  const LeaveRequest leave{.id = "l1", .companyId = "c1", .employeeId = "e1", .employeeName = "Ana",
                           .kind = LeaveKind::parental, .from = QDate(2025, 3, 3), .to = QDate(2025, 3, 7),
                           .days = 5, .status = LeaveStatus::modified, .note = "n", .decisionNote = "d",
                           .requestedOn = QDateTime(QDate(2025, 3, 1), QTime(9, 30)),
                           .decidedOn = QDateTime(QDate(2025, 3, 2), QTime(10, 0))};
  EXPECT_EQ(leaves.fromRow(leaves.toRow(leave)), leave);
  // "holiday" is no known kind and the status is empty, so both take their defaults, while 2.9
  // days are cut to 2. With no request time in the row, the start of the first leave day is used.
  const LeaveRequest bare = leaves.fromRow(Json{{"id", "l"}, {"company_id", "c"}, {"employee_id", "e"},
                                                {"from_date", "2025-03-03"}, {"to_date", "2025-03-04"},
                                                {"kind", "holiday"}, {"status", ""}, {"days", 2.9}});
  EXPECT_EQ(bare.kind, LeaveKind::annual);
  EXPECT_EQ(bare.status, LeaveStatus::requested);
  EXPECT_EQ(bare.days, 2);
  EXPECT_EQ(bare.requestedOn, QDate(2025, 3, 3).startOfDay());
  EXPECT_FALSE(bare.decidedOn);
  // A missing day count reads as 1 even though 3 and 4 March 2025 are two weekdays: the default is
  // fixed and not counted from the dates.
  EXPECT_EQ(leaves.fromRow(Json{{"id", "l"}, {"company_id", "c"}, {"employee_id", "e"},
                                {"from_date", "2025-03-03"}, {"to_date", "2025-03-04"}})
                .days,
            1);
}

}  // namespace vt
