/*
 * Plans a month's payroll run and checks whether a journal entry still agrees with the month's
 * payslips. The plan only lists what to write and remove; nothing is stored here. Payslip and
 * entry ids are built from the month and their owner, so repeating a run yields the same ids.
 */
#include "features/payroll/domain/payroll_month.h"

#include <QSet>
#include <cmath>

#include "features/payroll/domain/payroll_posting.h"

namespace vt {

PayrollRunPlan PayrollRunPlan::of(const QList<Employee>& employees, const QList<Payslip>& stored, int month,
                                  int year) {
  PayrollRunPlan plan;
  QSet<QString> computed;
  for (const Employee& employee : employees) {
    if (!employee.isActive) continue;
    Payslip payslip = Payslip::compute(employee, Payslip::idFor(employee.id, year, month), month, year);
    payslip.isPosted = true;
    computed.insert(payslip.id);
    plan.payslips.append(payslip);
  }
  // Without active employees the plan stays wholly empty, so the month's stored payslips are not
  // listed as stale.
  if (plan.payslips.isEmpty()) return plan;
  for (const Payslip& old : payslipsOfMonth(stored, year, month)) {
    // A payslip stored for someone now inactive lands here, since the loop above skipped that
    // employee.
    if (!computed.contains(old.id)) plan.staleIds.append(old.id);
  }
  return plan;
}

QList<Payslip> payslipsOfMonth(const QList<Payslip>& payslips, int year, int month) {
  QList<Payslip> result;
  for (const Payslip& payslip : payslips)
    if (payslip.year == year && payslip.month == month) result.append(payslip);
  return result;
}

QString payrollEntryId(const QString& companyId, int year, int month) {
  // The month is not zero-padded: March 2024 gives "je-pay-2024-3-" and the company id.
  return QStringLiteral("je-pay-") + QString::number(year) + u'-' + QString::number(month) + u'-' + companyId;
}

bool payrollEntryMatches(const std::optional<JournalEntry>& entry, const QList<Payslip>& monthPayslips,
                         const QString& companyId) {
  if (!entry || monthPayslips.isEmpty()) return false;
  const JournalEntry expected = posting::forPayroll(monthPayslips, companyId);
  // Lines are compared by position, so equal sizes are needed before indexing, and the same
  // amounts in another order do not match.
  if (entry->lines.size() != expected.lines.size()) return false;
  for (qsizetype i = 0; i < expected.lines.size(); ++i) {
    // Amounts are whole cents on both sides; half a cent tells them apart.
    if (std::abs(entry->lines[i].debit - expected.lines[i].debit) >= 0.005 ||
        std::abs(entry->lines[i].credit - expected.lines[i].credit) >= 0.005)
      return false;
  }
  return true;
}

}  // namespace vt
