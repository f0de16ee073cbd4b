/*
 * Checks how one payslip is worked out, how its identifier is written and how the employee
 * enumerations are read. The gross is first rounded to cents, then 5 % pension is taken off, then
 * tax is computed on the rest, and the net is what remains. The order matters because each step
 * rounds and the next one uses the rounded amount. The bands depend on the pay month, and an
 * employer who is not the primary one withholds a flat rate.
 */
#include <gtest/gtest.h>

#include "features/payroll/domain/payslip.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

Employee employee(double gross, bool primary = true) {
  return Employee{.id = QStringLiteral("e1"),
                  .companyId = QStringLiteral("c1"),
                  .name = QStringLiteral("Drita Krasniqi"),
                  .grossSalary = gross,
                  .isPrimaryEmployer = primary};
}

}  // namespace

// Wage tax bands changed on 23 August 2024; a pay month takes the bands in
// force on its last day, so August 2024 is paid under the new ones.
TEST(Payslip, ComputesPensionTaxAndNetUnderTheBandsOfThePayMonth) {
  // One pension figure serves both shares, because employee and employer pay the same amount.
  struct Case {
    int year;
    int month;
    double gross;
    bool primary;
    double pension;
    double tax;
    double net;
  };
  // For 850.00 in July 2024 the taxable pay is 807.50: 6.80 on the first 250, 16.00 on the next
  // 200 and 35.75 on the last 357.50 make 58.55. From August the first 250 are free, leaving
  // 51.75. Secondary jobs pay 10 % from the first euro: 400.00 less 20.00 gives 38.00 in both
  // months. The grosses 84.21 and 263.16 are chosen so that the taxable pay lands exactly on a
  // band limit, 80.00 and 250.00.
  const Case cases[] = {
      {2024, 7, 850.00, true, 42.50, 58.55, 748.95},
      {2024, 7, 480.00, true, 24.00, 23.40, 432.60},
      {2024, 7, 400.00, true, 20.00, 17.20, 362.80},
      {2024, 7, 400.00, false, 20.00, 38.00, 342.00},
      {2024, 7, 84.21, true, 4.21, 0.00, 80.00},
      {2024, 7, 263.16, true, 13.16, 6.80, 243.20},  // taxable 250.00
      {2024, 7, 100.00, false, 5.00, 9.50, 85.50},
      {2024, 8, 850.00, true, 42.50, 51.75, 755.75},
      {2024, 8, 480.00, true, 24.00, 16.60, 439.40},
      {2024, 8, 400.00, true, 20.00, 10.40, 369.60},
      {2024, 8, 400.00, false, 20.00, 38.00, 342.00},
      {2024, 8, 263.16, true, 13.16, 0.00, 250.00},
      {2025, 3, 1200.00, true, 60.00, 85.00, 1055.00},
      {2025, 3, 0.00, true, 0.00, 0.00, 0.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gross << (c.primary ? "" : " secondary") << " in " << c.month << "/"
                                    << c.year);
    const Payslip slip = Payslip::compute(employee(c.gross, c.primary), QStringLiteral("ps-e1"), c.month, c.year);
    EXPECT_DOUBLE_EQ(slip.pensionEmployee, c.pension);
    EXPECT_DOUBLE_EQ(slip.pensionEmployer, c.pension);
    EXPECT_DOUBLE_EQ(slip.incomeTax, c.tax);
    EXPECT_DOUBLE_EQ(slip.net, c.net);
    // The net must be the exact remainder of the rounded parts, or the journal entry built from
    // the payslips could be a cent out of balance.
    EXPECT_DOUBLE_EQ(slip.net, cents(cents(slip.gross) - slip.pensionEmployee - slip.incomeTax));
  }
}

TEST(Payslip, CarriesTheEmployeeAndMonthAndTheUnroundedGross) {
  Employee e = employee(1000.004);
  // Neither the inactive mark nor employment dates that exclude the month stop the computation.
  // Whoever calls compute decides who is paid; the payroll run does so by the active mark.
  e.isActive = false;
  e.startDate = QDate(2026, 1, 1);
  e.endDate = QDate(2020, 1, 1);
  const Payslip slip = Payslip::compute(e, QStringLiteral("ps-e1-2025-3"), 3, 2025);
  // The payslip keeps 1000.004 as its gross but computes from 1000.00: pension 50.00, taxable
  // 950.00, tax 16.00 + 50.00 = 66.00, net 884.00.
  EXPECT_EQ(slip, (Payslip{.id = QStringLiteral("ps-e1-2025-3"),
                           .companyId = QStringLiteral("c1"),
                           .employeeId = QStringLiteral("e1"),
                           .employeeName = QStringLiteral("Drita Krasniqi"),
                           .year = 2025,
                           .month = 3,
                           .gross = 1000.004,
                           .pensionEmployee = 50.00,
                           .pensionEmployer = 50.00,
                           .incomeTax = 66.00,
                           .net = 884.00}));
}

TEST(Payslip, IdentifierWritesNumbersWithoutLeadingZeros) {
  EXPECT_EQ(Payslip::idFor(QStringLiteral("e1"), 2025, 3), QStringLiteral("ps-e1-2025-3"));
  // The "%2" inside the identifier must stay as text. Filling a pattern with one QString::arg call
  // after another would replace it with the year.
  EXPECT_EQ(Payslip::idFor(QStringLiteral("x%2"), 2024, 12), QStringLiteral("ps-x%2-2024-12"));
}

TEST(Employee, EnumerationsReadUnknownNamesAsTheirDefaults) {
  EXPECT_EQ(parseContractKind(QStringLiteral("fixed")), ContractKind::fixed);
  // A different case, the default's own name and no value at all lead to the same default, and
  // none of them throws.
  for (const std::optional<QString>& other : {std::optional<QString>(QStringLiteral("Fixed")),
                                               std::optional<QString>(QStringLiteral("indefinite")),
                                               std::optional<QString>()}) {
    EXPECT_EQ(parseContractKind(other), ContractKind::indefinite);
  }
  EXPECT_EQ(toName(ContractKind::indefinite), QStringLiteral("indefinite"));

  struct Case {
    std::optional<QString> stored;
    EmploymentType type;
  };
  // The stored names use underscores. "partTime", spelled like the enumerator, is therefore
  // unknown and reads as full time.
  const Case cases[] = {
      {QStringLiteral("full_time"), EmploymentType::fullTime}, {QStringLiteral("part_time"), EmploymentType::partTime},
      {QStringLiteral("intern"), EmploymentType::intern},      {QStringLiteral("partTime"), EmploymentType::fullTime},
      {std::nullopt, EmploymentType::fullTime},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseEmploymentType(c.stored), c.type) << c.stored.value_or("none").toStdString();
  }
  // Each type must survive being written and read; a name that differed between the two directions
  // would silently turn into full time.
  for (EmploymentType type : {EmploymentType::fullTime, EmploymentType::partTime, EmploymentType::intern}) {
    EXPECT_EQ(employmentTypeFromName(toName(type)), type);
  }
}

}  // namespace vt
