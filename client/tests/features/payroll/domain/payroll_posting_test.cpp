/*
 * Checks the journal entry that a month's payslips are posted as. The payslips are summed into
 * five lines: gross pay and the employer's pension share as debits, and net pay, wage tax and both
 * pension shares as credits. Accounts have defaults that a mapping can replace one at a time. The
 * entry's identifier and date follow from the company and the month, so the payslips must not be
 * empty.
 */
#include "features/payroll/domain/payroll_posting.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/journal_lines.h"

namespace vt {

namespace {

// gross 600.00: pensions 30.00 each, tax 34.80, net 535.20.
Payslip payslip(const char* employeeId, double gross = 600, double tax = 34.8) {
  // The pension stays at 30 whatever the gross, so a payslip with other amounts is consistent
  // within itself but doesn't follow the 5 % rule.
  const double pension = 30;
  return Payslip{.id = QStringLiteral("ps-%1-2025-3").arg(QString::fromUtf8(employeeId)),
                 .companyId = QStringLiteral("c1"),
                 .employeeId = QString::fromUtf8(employeeId),
                 .year = 2025,
                 .month = 3,
                 .gross = gross,
                 .pensionEmployee = pension,
                 .pensionEmployer = pension,
                 .incomeTax = tax,
                 .net = gross - pension - tax};
}

}  // namespace

TEST(PostingPayroll, MonthsPayslipsPostExpensesAgainstWhatIsOwed) {
  // Two purposes are mapped. The remaining lines must keep their default accounts, as 5210, 2210
  // and 2220 do in the second case.
  const AccountMapping mapped = AccountMapping()
                                    .set(AccountPurpose::salaryExpense, QStringLiteral("5201"))
                                    .set(AccountPurpose::payrollLiability, QStringLiteral("2201"));
  // For one payslip the debits are 600 + 30 = 630 and the credits 535.20 + 34.80 + 60 = 630. In
  // the second case e3 has a net of 400.10 - 30 - 20.05 = 350.05, so the net line is 2 × 535.20 +
  // 350.05 = 1420.45.
  expectEntries({
      {"one payslip",
       posting::forPayroll({payslip("e1")}, QStringLiteral("c1")),
       {line("5200", 600, 0, "Pagat bruto"), line("5210", 30, 0, "Kontributi i punëdhënësit"),
        line("2200", 0, 535.2, "Neto për pagesë"), line("2210", 0, 34.8, "Tatimi në paga"),
        line("2220", 0, 60, "Trusti 5 % + 5 %")},
       "Pagat 03/2025"},
      {"three payslips summed, mapped accounts",
       posting::forPayroll({payslip("e1"), payslip("e2"), payslip("e3", 400.1, 20.05)}, QStringLiteral("c1"), mapped),
       {line("5201", 1600.1, 0, "Pagat bruto"), line("5210", 90, 0, "Kontributi i punëdhënësit"),
        line("2201", 0, 1420.45, "Neto për pagesë"), line("2210", 0, 89.65, "Tatimi në paga"),
        line("2220", 0, 180, "Trusti 5 % + 5 %")},
       "Pagat 03/2025"},
  });

  const JournalEntry entry = posting::forPayroll({payslip("e1")}, QStringLiteral("c1"));
  // The month has no leading zero in the identifier, though the description pads it to 03.
  EXPECT_EQ(entry.id, QStringLiteral("je-pay-2025-3-c1"));
  // The entry is dated on the last day of the pay month.
  EXPECT_EQ(entry.date, QDate(2025, 3, 31));
  EXPECT_EQ(entry.source, JournalSource::payroll);
  EXPECT_EQ(entry.sourceId, QStringLiteral("2025-3"));
}

TEST(PostingPayroll, SalariesWithFractionsOfACentStillBalance) {
  // The payroll works each net out from the gross in cents.
  const Employee employee{
      .id = QStringLiteral("e1"), .companyId = QStringLiteral("c1"), .grossSalary = 600.125, .isPrimaryEmployer = true};
  Employee other = employee;
  other.id = QStringLiteral("e2");
  const JournalEntry entry = posting::forPayroll({Payslip::compute(employee, QStringLiteral("ps-e1-2025-3"), 3, 2025),
                                                  Payslip::compute(other, QStringLiteral("ps-e2-2025-3"), 3, 2025)},
                                                 QStringLiteral("c1"));
  // Each gross is rounded before it is added: 600.125 becomes 600.13, and twice that is 1200.26.
  // Rounding the sum instead would give 1200.25, a cent short of the nets, taxes and pensions.
  EXPECT_EQ(entry.lines.first().debit, 1200.26);
  EXPECT_TRUE(entry.isBalanced());
}

TEST(PostingPayroll, AnEmptyMonthIsRefused) {
  // The month and year reach the posting through the payslips alone, so an empty list leaves
  // nothing to date or identify the entry by.
  EXPECT_THROW(posting::forPayroll({}, QStringLiteral("c1")), std::invalid_argument);
}

TEST(PostingPayroll, PostingAMonthAgainGivesTheSameIdentifier) {
  // The identifier does not depend on which payslips are included. A month posted again after a
  // change therefore refers to the same entry and not to a second one.
  EXPECT_EQ(posting::forPayroll({payslip("e1"), payslip("e2")}, QStringLiteral("c1")).id,
            posting::forPayroll({payslip("e1")}, QStringLiteral("c1")).id);
}

}  // namespace vt
