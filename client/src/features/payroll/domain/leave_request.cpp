/*
 * Turns leave kinds and statuses into stored names and back, and carries a leave request from
 * creation to decision. Both parsers search with toName, so each name is spelled in one place
 * only. Creating a request and changing its dates both count days through workingDays, and
 * annualLeaveUsed later sums that stored count instead of recounting. Nothing here modifies its
 * input: a decision yields a new request. The entitlement and the days used are computed
 * separately, and no function here compares them.
 */
#include "features/payroll/domain/leave_request.h"

namespace vt {

QString toName(LeaveKind kind) {
  switch (kind) {
    case LeaveKind::annual:
      return QStringLiteral("annual");
    case LeaveKind::medical:
      return QStringLiteral("medical");
    case LeaveKind::bereavement:
      return QStringLiteral("bereavement");
    case LeaveKind::parental:
      return QStringLiteral("parental");
    case LeaveKind::unpaid:
      return QStringLiteral("unpaid");
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // kind is not handled.
  return {};
}

QString toName(LeaveStatus status) {
  switch (status) {
    case LeaveStatus::requested:
      return QStringLiteral("requested");
    case LeaveStatus::approved:
      return QStringLiteral("approved");
    case LeaveStatus::modified:
      return QStringLiteral("modified");
    case LeaveStatus::rejected:
      return QStringLiteral("rejected");
  }
  return {};
}

LeaveKind parseLeaveKind(const std::optional<QString>& name) {
  if (name) {
    // A new kind must also be added to kLeaveKinds, or its stored name reads back as annual.
    for (LeaveKind kind : kLeaveKinds)
      if (toName(kind) == *name) return kind;
  }
  return LeaveKind::annual;
}

LeaveStatus parseLeaveStatus(const std::optional<QString>& name) {
  if (name) {
    for (LeaveStatus status :
         {LeaveStatus::requested, LeaveStatus::approved, LeaveStatus::modified, LeaveStatus::rejected})
      if (toName(status) == *name) return status;
  }
  return LeaveStatus::requested;
}

int LeaveRequest::workingDays(const QDate& from, const QDate& to) {
  // Invalid dates count as 0 days too, and the loop below relies on both being valid to end
  // correctly.
  if (!from.isValid() || !to.isValid() || to < from) return 0;
  int count = 0;
  for (QDate day = from; day <= to; day = day.addDays(1)) {
    // Qt numbers Monday 1 to Sunday 7, so Friday to the following Monday gives 2.
    if (day.dayOfWeek() <= 5) ++count;
  }
  return count;
}

LeaveRequest LeaveRequest::create(const QString& id, const QString& companyId, const Employee& employee,
                                  const QDate& from, const QDate& to, LeaveKind kind, const QString& reason,
                                  const QDateTime& now) {
  return LeaveRequest{.id = id,
                      .companyId = companyId,
                      .employeeId = employee.id,
                      .employeeName = employee.name,
                      .kind = kind,
                      .from = from,
                      .to = to,
                      .days = workingDays(from, to),
                      .status = LeaveStatus::requested,
                      .note = reason,
                      .requestedOn = now};
}

LeaveRequest LeaveRequest::decided(LeaveStatus status, const QDate& newFrom, const QDate& newTo,
                                   const QString& remark, const QDateTime& now) const {
  LeaveRequest result = *this;
  result.status = status;
  // For any other status the new dates are ignored and the requested ones stay, along with their
  // day count.
  if (status == LeaveStatus::modified) {
    result.from = newFrom;
    result.to = newTo;
    result.days = workingDays(newFrom, newTo);
  }
  result.decisionNote = remark.trimmed();
  result.decidedOn = now;
  return result;
}

int yearsOfService(const Employee& employee, const QDate& at) {
  if (!employee.startDate || !at.isValid() || at < *employee.startDate) return 0;
  const QDate& start = *employee.startDate;
  int years = at.year() - start.year();
  // Takes off the year whose anniversary has not come yet: from 15 September 2019 to 14 September
  // 2024 is 5 - 1 = 4, a day later 5.
  if (at.month() < start.month() || (at.month() == start.month() && at.day() < start.day())) --years;
  return years;
}

int leaveEntitlement(const Employee& employee, const QDate& at) {
  // Integer division drops the started five years: 20 base days and 14 years of service give 20 +
  // 2 = 22.
  return employee.annualLeaveDays + yearsOfService(employee, at) / 5;
}

int annualLeaveUsed(const QList<LeaveRequest>& leaves, const QString& employeeId, int year) {
  int used = 0;
  for (const LeaveRequest& leave : leaves) {
    if (leave.employeeId == employeeId && leave.kind == LeaveKind::annual &&
        (leave.status == LeaveStatus::approved || leave.status == LeaveStatus::modified) &&
        leave.from.year() == year)
      used += leave.days;
  }
  return used;
}

}  // namespace vt
