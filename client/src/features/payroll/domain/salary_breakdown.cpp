#include "features/payroll/domain/salary_breakdown.h"

#include <cmath>
#include <stdexcept>

#include "features/tax/domain/kosovo_tax.h"
#include "platform/utils/money_format.h"

namespace vt {

double SalaryBreakdown::taxable() const { return cents(gross - pensionEmployee); }

double SalaryBreakdown::employerCost() const { return cents(gross + pensionEmployer); }

SalaryBreakdown SalaryBreakdown::fromGross(bool primary, double x, const QDate& on) {
  if (!std::isfinite(x) || x < 0) throw std::invalid_argument("a salary must be a finite amount of at least 0");
  const double pension = cents(x * 0.05);
  const double base = cents(x - pension);
  const double tax = primary ? KosovoTax::incomeTax(base, on) : cents(base * 0.10);
  return SalaryBreakdown{.gross = cents(x),
                         .pensionEmployee = pension,
                         .incomeTax = tax,
                         .net = cents(x - pension - tax),
                         .pensionEmployer = pension};
}

SalaryBreakdown SalaryBreakdown::fromNet(bool primary, double n, const QDate& on) {
  if (!std::isfinite(n) || n < 0) throw std::invalid_argument("a salary must be a finite amount of at least 0");
  // Bisection over whole cents of gross: a bisection over real amounts lands
  // between two cents and, rounded up, can give a gross whose net falls a
  // cent short, since rounding makes the net step unevenly.
  long long low = 0;
  long long high = static_cast<long long>(std::ceil((2 * n + 100) * 100));
  if (fromGross(primary, 0, on).net >= n) return fromGross(primary, 0, on);
  while (high - low > 1) {
    const long long mid = low + (high - low) / 2;
    if (fromGross(primary, static_cast<double>(mid) / 100, on).net >= n)
      high = mid;
    else
      low = mid;
  }
  return fromGross(primary, static_cast<double>(high) / 100, on);
}

}  // namespace vt
