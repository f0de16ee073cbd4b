#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/ledger/domain/journal_entry.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"

namespace vt {

// What a month's payroll run writes: the payslips of the active employees
// (in list order, marked posted) and the stored payslips of that month that
// the run no longer computes, which it removes so that the month's payslips
// are exactly the computed ones.
struct PayrollRunPlan {
  QList<Payslip> payslips;
  QStringList staleIds;

  // Throws InvalidSalary for an employee whose salary cannot be paid.
  static PayrollRunPlan of(const QList<Employee>& employees, const QList<Payslip>& stored, int month, int year);
};

// The payslips of one month, in the given order.
QList<Payslip> payslipsOfMonth(const QList<Payslip>& payslips, int year, int month);

// "je-pay-<year>-<month>-<company>".
QString payrollEntryId(const QString& companyId, int year, int month);

// Whether the month's entry exists and posts exactly these payslips (the
// amounts of every line; the accounts may have been mapped otherwise).
// False without payslips.
bool payrollEntryMatches(const std::optional<JournalEntry>& entry, const QList<Payslip>& monthPayslips,
                         const QString& companyId);

}  // namespace vt
