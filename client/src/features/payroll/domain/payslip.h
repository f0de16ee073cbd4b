#pragma once

#include <QString>
#include <stdexcept>

#include "features/payroll/domain/employee.h"

namespace vt {

// A gross salary that is negative or no finite number (a bad import cell)
// cannot be paid; the payslip computation refuses it.
class InvalidSalary : public std::invalid_argument {
 public:
  explicit InvalidSalary(const QString& employeeName);
  QString employeeName;
};

// One employee's pay for one month. Computed: net = gross (in cents) −
// employee pension − income tax; the employer's pension equals the
// employee's and is paid on top of the gross.
struct Payslip {
  // "ps-<employee>-<year>-<month>"; empty for a preview that is never stored.
  QString id{};
  QString companyId{};
  QString employeeId{};
  // A copy taken when computing, never refreshed.
  QString employeeName{};
  int year = 0;
  // 1 to 12.
  int month = 0;
  // The salary as stored, not rounded.
  double gross = 0;
  double bonus = 0;
  double deductions = 0;
  double pensionEmployee = 0;
  double pensionEmployer = 0;
  double incomeTax = 0;
  double net = 0;
  // Stored by a payroll run and posted to the ledger.
  bool isPosted = false;

  // The month's pay in full, whatever the employee's dates or active flag:
  // 5 % pension from each side, wage tax on the rest under the bands in force
  // on the month's last day (by bands at the primary employer, a flat 10 %
  // elsewhere). Throws InvalidSalary for a gross that is negative or not
  // finite.
  static Payslip compute(const Employee& employee, const QString& id, int month, int year);

  // The stored identifier of an employee's payslip, numbers without leading
  // zeros: "ps-e1-2025-3".
  static QString idFor(const QString& employeeId, int year, int month);

  bool operator==(const Payslip&) const = default;
};

}  // namespace vt
