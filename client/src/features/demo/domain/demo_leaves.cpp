/*
 * Builds two leave requests for the trade company around the given day: an annual leave already
 * approved and a medical one still waiting.
 */
#include "features/demo/domain/demo_dates.h"
#include "features/demo/domain/demo_seed.h"

namespace vt {

QList<LeaveRequest> DemoSeed::leaves(const QDate& today) {
  // Employees are taken by position, so the employee list needs at least two entries, and
  // reordering it gives the leaves to others.
  const Employee& ana = employees().at(0);
  const Employee& bardh = employees().at(1);
  // The 10th plus 11 days ends on the 21st, 12 calendar days with both ends counted.
  const QDate annualFrom = demo::monthDay(today, -1, 10);
  LeaveRequest approved = LeaveRequest::create(QStringLiteral("lv-1"), demoTradeId, ana, annualFrom,
                                               annualFrom.addDays(11), LeaveKind::annual,
                                               QStringLiteral("Pushimi veror"),
                                               demo::monthDay(today, -2, 20).startOfDay().addSecs(9 * 3600));
  // Approved with the dates as requested, two days after the request was made.
  approved = approved.decided(LeaveStatus::approved, approved.from, approved.to, QString(),
                              demo::monthDay(today, -2, 22).startOfDay().addSecs(14 * 3600));
  const QDate sickFrom = demo::monthDay(today, 1, 3);
  const LeaveRequest pending = LeaveRequest::create(
      QStringLiteral("lv-2"), demoTradeId, bardh, sickFrom, sickFrom.addDays(4), LeaveKind::medical,
      QStringLiteral("Ndërhyrje e planifikuar"), today.startOfDay().addSecs(8 * 3600));
  return {approved, pending};
}

}  // namespace vt
