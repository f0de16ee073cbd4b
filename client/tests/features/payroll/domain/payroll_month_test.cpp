/*
 * Checks a whole payroll month, from employees to payslips to the journal entry. PayrollRunPlan
 * computes a payslip for each active employee and lists stored payslips of the month that the run
 * no longer covers; posting::forPayroll then turns the payslips into one entry. The tests hold the
 * two together: amounts must agree in cents, the entry must balance, and a stored entry must be
 * recognisable as belonging to its payslips. A salary that is no valid amount stops the run.
 */
#include "features/payroll/domain/payroll_month.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "features/payroll/domain/payroll_posting.h"
#include "features/tax/domain/kosovo_tax.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// The identifier doubles as the name, since these tests tell employees apart by identifier alone.
Employee staff(const char* id, double gross, bool active = true) {
  return Employee{.id = QString::fromUtf8(id),
                  .companyId = QStringLiteral("c1"),
                  .name = QString::fromUtf8(id),
                  .grossSalary = gross,
                  .isActive = active};
}

}  // namespace

// Each payslip adds up to its gross in cents, and the month's entry over them
// balances, under the bands before and after 23 August 2024 alike.
TEST(PayrollMonth, PayslipsAddUpAndTheEntryBalancesAcrossTheBandChange) {
  const double grosses[] = {350, 600, 850.004, 1500};
  // July 2024 falls under the old bands. August already takes the new ones, because the last day
  // of the month decides.
  const std::pair<int, int> months[] = {{2024, 7}, {2024, 8}, {2025, 1}};
  for (const auto& [year, month] : months) {
    QList<Employee> employees;
    for (double gross : grosses) {
      SCOPED_TRACE(testing::Message() << gross << " in " << month << "/" << year);
      const Employee e = staff("e", gross);
      const Payslip slip = Payslip::compute(e, QStringLiteral("ps"), month, year);
      // The employer's pension share is left out of the sum, as it is paid on top of the gross.
      // Both sides are rounded to cents because the stored gross may have a fraction, as 850.004
      // does.
      EXPECT_DOUBLE_EQ(cents(slip.net + slip.incomeTax + slip.pensionEmployee), cents(gross));
      // Using the gross as identifier gives each employee a distinct one. The temporary byte array
      // lives until the end of this statement, long enough for staff() to copy the text.
      employees.append(staff(QString::number(gross).toUtf8().constData(), gross));
    }
    const PayrollRunPlan plan = PayrollRunPlan::of(employees, {}, month, year);
    const JournalEntry entry = posting::forPayroll(plan.payslips, QStringLiteral("c1"));
    EXPECT_TRUE(entry.isBalanced()) << month << "/" << year;
    EXPECT_DOUBLE_EQ(entry.totalDebit(), entry.totalCredit());
  }
  // 850.004 pays as 850.00: July 2024 under the old bands, then the new.
  EXPECT_DOUBLE_EQ(Payslip::compute(staff("e", 850.004), "p", 7, 2024).net, 748.95);
  // The pension is 42.50 in both months, so 807.50 is taxable. The tax falls from 58.55 to 51.75,
  // and the net rises by the same 6.80.
  EXPECT_DOUBLE_EQ(Payslip::compute(staff("e", 850.004), "p", 8, 2024).net, 755.75);
}

TEST(PayrollMonth, ARunComputesTheActiveAndDropsTheMonthsOtherPayslips) {
  const QList<Employee> employees{staff("e1", 600), staff("e2", 500, false), staff("e3", 700)};
  QList<Payslip> stored;
  // Each employee gets a stored payslip for March and one for February, so the plan has to choose
  // by month as well as by employee.
  for (const char* id : {"e1", "e2", "e3"}) {
    Payslip old = Payslip::compute(staff(id, 400), Payslip::idFor(id, 2025, 3), 3, 2025);
    stored.append(old);
    stored.append(Payslip::compute(staff(id, 400), Payslip::idFor(id, 2025, 2), 2, 2025));
  }
  const PayrollRunPlan plan = PayrollRunPlan::of(employees, stored, 3, 2025);
  ASSERT_EQ(plan.payslips.size(), 2);
  EXPECT_EQ(plan.payslips[0].id, QStringLiteral("ps-e1-2025-3"));
  EXPECT_EQ(plan.payslips[1].id, QStringLiteral("ps-e3-2025-3"));
  EXPECT_TRUE(plan.payslips[0].isPosted);
  // e2 is inactive now, so its March payslip is stale. Those of e1 and e3 are not listed, because
  // the new payslips have the same identifiers and take their place. February is not touched.
  EXPECT_EQ(plan.staleIds, QStringList{QStringLiteral("ps-e2-2025-3")});

  // When nobody is active the plan is empty on both sides: the stored March payslips are not
  // marked stale, so such a run wouldn't wipe out the month.
  EXPECT_TRUE(PayrollRunPlan::of({staff("e1", 600, false)}, stored, 3, 2025).payslips.isEmpty());
  EXPECT_TRUE(PayrollRunPlan::of({staff("e1", 600, false)}, stored, 3, 2025).staleIds.isEmpty());
}

TEST(PayrollMonth, TheEntryMatchesOnlyThePayslipsItPosts) {
  const PayrollRunPlan plan = PayrollRunPlan::of({staff("e1", 600), staff("e2", 850)}, {}, 3, 2025);
  const JournalEntry entry = posting::forPayroll(plan.payslips, QStringLiteral("c1"));
  EXPECT_EQ(entry.id, payrollEntryId(QStringLiteral("c1"), 2025, 3));
  EXPECT_TRUE(payrollEntryMatches(entry, plan.payslips, QStringLiteral("c1")));
  EXPECT_FALSE(payrollEntryMatches(std::nullopt, plan.payslips, QStringLiteral("c1")));
  // e1 alone would give an entry with the same identifier, so a match must also depend on the
  // amounts.
  EXPECT_FALSE(payrollEntryMatches(entry, plan.payslips.mid(0, 1), QStringLiteral("c1")));
  // An empty month gives false here, although posting an empty list throws.
  EXPECT_FALSE(payrollEntryMatches(entry, {}, QStringLiteral("c1")));
}

TEST(PayrollMonth, SalariesThatAreNoAmountAreRefused) {
  // NaN needs a case of its own because it compares false with everything, so a plain test for a
  // value below zero lets it through.
  for (double gross : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0}) {
    EXPECT_THROW(Payslip::compute(staff("e1", gross), "p", 3, 2025), InvalidSalary) << gross;
    // One bad salary refuses the whole run, so no plan comes back that covers just the valid
    // employees.
    EXPECT_THROW(PayrollRunPlan::of({staff("e1", 600), staff("e2", gross)}, {}, 3, 2025), InvalidSalary);
    EXPECT_THROW(KosovoTax::incomeTax(gross), std::invalid_argument);
  }
}

}  // namespace vt
