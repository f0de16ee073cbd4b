#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "features/payroll/domain/employee.h"

namespace vt {

// Kinds of leave, in the order every list shows them; stored by name.
enum class LeaveKind { annual, medical, bereavement, parental, unpaid };

// pending (requested), then one of the three decisions; stored by name.
enum class LeaveStatus { requested, approved, modified, rejected };

QString toName(LeaveKind kind);
QString toName(LeaveStatus status);
// The value of exactly this name; annual for anything else or none.
LeaveKind parseLeaveKind(const std::optional<QString>& name);
// The value of exactly this name; requested for anything else or none.
LeaveStatus parseLeaveStatus(const std::optional<QString>& name);

inline constexpr LeaveKind kLeaveKinds[] = {LeaveKind::annual, LeaveKind::medical, LeaveKind::bereavement,
                                            LeaveKind::parental, LeaveKind::unpaid};

// One employee's leave between two days, both included, and its decision.
struct LeaveRequest {
  QString id{};
  QString companyId{};
  QString employeeId{};
  // Copied when the request is made, never refreshed.
  QString employeeName{};
  LeaveKind kind = LeaveKind::annual;
  QDate from{};
  QDate to{};
  // Working days of from..to when created or given other dates.
  int days = 0;
  LeaveStatus status = LeaveStatus::requested;
  // The employee's reason.
  QString note{};
  // The remark of the decision.
  QString decisionNote{};
  QDateTime requestedOn{};
  std::optional<QDateTime> decidedOn{};

  // Monday to Friday from `from` to `to`, both included; 0 when `to` comes
  // first. Public holidays count as working days.
  static int workingDays(const QDate& from, const QDate& to);

  // A new pending request of `days` working days.
  static LeaveRequest create(const QString& id, const QString& companyId, const Employee& employee,
                             const QDate& from, const QDate& to, LeaveKind kind, const QString& reason,
                             const QDateTime& now);

  // The request decided as `status` at `now`: other dates (and their working
  // days) only for `modified`; the remark trimmed.
  LeaveRequest decided(LeaveStatus status, const QDate& from, const QDate& to, const QString& remark,
                       const QDateTime& now) const;

  bool operator==(const LeaveRequest&) const = default;
};

// Full years of service at `at`; 0 without a start date or before it.
int yearsOfService(const Employee& employee, const QDate& at);
// Base annual leave plus one day for every full five years of service.
int leaveEntitlement(const Employee& employee, const QDate& at);
// Days of approved (or approved with changes) annual leave of one employee
// whose first day falls in `year`; a leave counts wholly in its first year.
int annualLeaveUsed(const QList<LeaveRequest>& leaves, const QString& employeeId, int year);

}  // namespace vt
