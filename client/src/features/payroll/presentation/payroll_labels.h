#pragma once

#include <QDate>
#include <QString>
#include <exception>

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

QString employmentTypeLabel(const AppL10n& l10n, EmploymentType type);
QString leaveKindLabel(const AppL10n& l10n, LeaveKind kind);
// The badge of a request's status.
QString leaveStatusLabel(const AppL10n& l10n, LeaveStatus status);
// The wording of a decision; empty for `requested`.
QString leaveDecisionLabel(const AppL10n& l10n, LeaveStatus status);

// The wage tax rule texts under the bands in force on `on`, so that what the
// screens say always matches what the payslips compute.
// "Primary (brackets 0 / 8 / 10 %)".
QString primaryEmployerLabel(const AppL10n& l10n, const QDate& on);
// "Main job: 5 % pension, then 0 % up to 250 €, 8 % to 450 €, 10 % above (Law 08/L-142)."
QString mainJobRule(const AppL10n& l10n, const QDate& on);
// The law note of the salary calculator.
QString wageTaxLawNote(const AppL10n& l10n, const QDate& on);

// A payroll command's failure as the user reads it.
QString payrollFailureText(const AppL10n& l10n, const std::exception_ptr& failure);

}  // namespace vt
