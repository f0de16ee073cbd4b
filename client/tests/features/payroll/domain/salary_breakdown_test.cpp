/*
 * Checks the salary calculation in both directions: from a gross salary to its deductions and net,
 * and from an agreed net back to a gross. Fixed amounts pin single results, the payslip
 * calculation gives a second source for the net, and a sweep around the band edges feeds the
 * result of one direction into the other. The date passed in selects the tax bands, so an expected
 * amount holds only for its date.
 */
#include "features/payroll/domain/salary_breakdown.h"

#include <gtest/gtest.h>

#include <cmath>

#include "features/payroll/domain/payslip.h"

namespace vt {

namespace {
const QDate kOldBands(2024, 7, 31);
const QDate kNewBands(2025, 1, 31);
}  // namespace

TEST(SalaryBreakdown, FromGrossMatchesThePayslip) {
  // Pension is 5 % of 850 = 42.50, leaving 807.50 taxable. Tax is 4 % of 170 + 8 % of 200 + 10 %
  // of 357.50 = 6.80 + 16 + 35.75 = 58.55, and 850 - 42.50 - 58.55 = 748.95.
  const SalaryBreakdown b = SalaryBreakdown::fromGross(true, 850, kOldBands);
  EXPECT_EQ(b, (SalaryBreakdown{.gross = 850, .pensionEmployee = 42.5, .incomeTax = 58.55, .net = 748.95,
                                .pensionEmployer = 42.5}));
  EXPECT_DOUBLE_EQ(b.taxable(), 807.5);
  EXPECT_DOUBLE_EQ(b.employerCost(), 892.5);
  for (double gross : {0.0, 84.21, 263.16, 480.0, 1234.56}) {
    for (bool primary : {true, false}) {
      const Employee e{.grossSalary = gross, .isPrimaryEmployer = primary};
      EXPECT_DOUBLE_EQ(SalaryBreakdown::fromGross(primary, gross, kNewBands).net,
                       Payslip::compute(e, "", 1, 2025).net)
          << gross;
    }
  }
}

TEST(SalaryBreakdown, FromNetFindsTheGrossForTheContract) {
  struct Case {
    bool primary;
    double net;
    QDate on;
    double gross;
  };
  const Case cases[] = {
      {true, 500, kOldBands, 558.83},
      {false, 342, kOldBands, 400.00},
      {true, 70, kOldBands, 73.68},
  };
  for (const Case& c : cases) {
    const SalaryBreakdown b = SalaryBreakdown::fromNet(c.primary, c.net, c.on);
    EXPECT_DOUBLE_EQ(b.gross, c.gross) << c.net;
    EXPECT_DOUBLE_EQ(b.net, c.net) << c.net;
  }
  // For a secondary employer the whole taxable part bears 10 %: 400 - 20 pension = 380, tax 38,
  // net 342.
  EXPECT_DOUBLE_EQ(SalaryBreakdown::fromNet(false, 342, kOldBands).incomeTax, 38.0);
  EXPECT_DOUBLE_EQ(SalaryBreakdown::fromNet(true, 70, kOldBands).incomeTax, 0.0);
}

// gross -> net -> gross gives back the smallest gross in cents with exactly
// that net, also around every band edge. Rounding the pension and the tax
// to cents can give two grosses two cents apart the same net; the contract
// then names the smaller one.
TEST(SalaryBreakdown, RoundTripFindsTheSmallestGrossOfTheSameNet) {
  for (const QDate& on : {kOldBands, kNewBands}) {
    for (bool primary : {true, false}) {
      for (double base : {80.0, 250.0, 450.0}) {
        for (double step = -3; step <= 3; step += 0.37) {
          // The pension takes 5 %, so base / 0.95 is the gross whose taxable part lies on the
          // edge: 80 / 0.95 = 84.21. The steps cross it from both sides.
          const double gross = std::round((base / 0.95 + step) * 100) / 100;
          SCOPED_TRACE(testing::Message() << gross << (primary ? "" : " secondary") << " on "
                                          << on.toString().toStdString());
          const SalaryBreakdown there = SalaryBreakdown::fromGross(primary, gross, on);
          const SalaryBreakdown back = SalaryBreakdown::fromNet(primary, there.net, on);
          EXPECT_DOUBLE_EQ(back.net, there.net);
          EXPECT_LE(back.gross, gross + 0.001);
          EXPECT_LE(gross - back.gross, 0.0201);
          // One cent less must already net less, or back.gross would not be the smallest.
          EXPECT_LT(SalaryBreakdown::fromGross(primary, back.gross - 0.01, on).net, there.net);
        }
      }
    }
  }
}

}  // namespace vt
