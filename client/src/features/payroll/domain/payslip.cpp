/*
 * Works out one employee's monthly pay from the stored gross salary and builds the identifier it
 * is kept under. The steps depend on each other: pension comes off the gross, tax is taken on what
 * remains, and net is what is left after both.
 */
#include "features/payroll/domain/payslip.h"

#include <QDate>
#include <cmath>
#include <stdexcept>

#include "features/tax/domain/kosovo_tax.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

constexpr double kPensionRate = 0.05;
constexpr double kSecondaryEmployerTaxRate = 0.10;

}  // namespace

InvalidSalary::InvalidSalary(const QString& employeeName)
    : std::invalid_argument("the gross salary of " + employeeName.toStdString() +
                            " is not an amount of at least 0"),
      employeeName(employeeName) {}

Payslip Payslip::compute(const Employee& employee, const QString& id, int month, int year) {
  // A NaN compares false with 0, so the sign test alone would let it through.
  if (!std::isfinite(employee.grossSalary) || employee.grossSalary < 0)
    throw InvalidSalary(employee.name);
  const double gross = cents(employee.grossSalary);
  // Each step is rounded before the next uses it. A gross of 850 at a secondary employer gives
  // pension 42.50, taxable 807.50, tax 80.75 and net 726.75.
  const double pension = cents(gross * kPensionRate);
  const double taxable = cents(gross - pension);
  const double tax = employee.isPrimaryEmployer
                         ? KosovoTax::incomeTax(taxable, endOfMonth(QDate(year, month, 1)))
                         : cents(taxable * kSecondaryEmployerTaxRate);
  return Payslip{
      .id = id,
      .companyId = employee.companyId,
      .employeeId = employee.id,
      .employeeName = employee.name,
      .year = year,
      .month = month,
      .gross = employee.grossSalary,
      .pensionEmployee = pension,
      .pensionEmployer = pension,
      .incomeTax = tax,
      .net = cents(gross - pension - tax),
  };
}

QString Payslip::idFor(const QString& employeeId, int year, int month) {
  // Concatenated, not arg(): an identifier may itself contain "%2".
  return QStringLiteral("ps-") + employeeId + u'-' + QString::number(year) + u'-' + QString::number(month);
}

}  // namespace vt
