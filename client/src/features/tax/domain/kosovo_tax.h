#pragma once

#include <QDate>
#include <vector>

namespace vt {

// One band of the monthly wage tax: `rate` on the part of the taxable wage
// up to `upperBound` (infinity for the top band) above the previous band.
struct WageTaxBand {
  double rate;
  double upperBound;
};

// Kosovo wage tax and minimum wage; no state.
struct KosovoTax {
  // The monthly wage tax bands in force on `on`, lowest first.
  static const std::vector<WageTaxBand>& wageBandsOn(QDate on);
  // The number of the law that sets the bands in force on `on`, "05/L-028".
  static const char* wageTaxLawOn(QDate on);

  // Monthly personal income tax on a taxable monthly wage, under the bands in
  // force on `on` (payroll passes the last day of the pay month). Rounded to
  // cents. Throws std::invalid_argument for an amount that is negative or
  // not a finite number.
  static double incomeTax(double amount, QDate on = QDate::currentDate());

  // The statutory minimum monthly wage in force in the month of `today`.
  static double minimumWageOn(QDate today = QDate::currentDate());
};

}  // namespace vt
