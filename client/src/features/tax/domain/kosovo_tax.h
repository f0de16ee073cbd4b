#pragma once

#include <QDate>

namespace vt {

// Kosovo wage tax and minimum wage; no state.
struct KosovoTax {
  // Monthly personal income tax on a taxable monthly wage, under the bands in
  // force on `on` (payroll passes the last day of the pay month). Rounded to
  // cents.
  static double incomeTax(double amount, QDate on = QDate::currentDate());

  // The statutory minimum monthly wage in force in the month of `today`.
  static double minimumWageOn(QDate today = QDate::currentDate());
};

}  // namespace vt
