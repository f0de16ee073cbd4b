#pragma once

#include <QDate>

namespace vt {

// A salary taken apart under the payslip's rules: 5 % pension from each
// side, wage tax on the rest (by the bands in force on the day at the primary
// employer, a flat 10 % elsewhere). Euros in cents.
struct SalaryBreakdown {
  double gross = 0;
  double pensionEmployee = 0;
  double incomeTax = 0;
  double net = 0;
  double pensionEmployer = 0;

  double taxable() const;
  double employerCost() const;

  // From a gross as typed (not rounded first). Throws std::invalid_argument
  // for an amount that is negative or not finite.
  static SalaryBreakdown fromGross(bool primary, double gross, const QDate& on);
  // A gross in whole cents whose net reaches `net`, found by bisection over
  // cents: the smallest one past which the net stays short.
  static SalaryBreakdown fromNet(bool primary, double net, const QDate& on);

  bool operator==(const SalaryBreakdown&) const = default;
};

}  // namespace vt
