/*
 * Checks the arithmetic of leave: how many working days a request takes, how many days a year an
 * employee is entitled to, and how many have been used. A request is created with its days counted
 * from its dates, and a decision returns a copy that may have new dates and a new count. Annual
 * use is then summed over the decided requests of one employee, with each request booked whole to
 * the year in which it starts.
 */
#include "features/payroll/domain/leave_request.h"

#include <gtest/gtest.h>

namespace vt {

TEST(LeaveRequest, CountsWeekdaysBetweenTheTwoDaysBothIncluded) {
  struct Case {
    QDate from;
    QDate to;
    int days;
  };
  // 6 December 2025 is a Saturday.
  const Case cases[] = {
      {QDate(2025, 12, 6), QDate(2025, 12, 7), 0},   // Saturday to Sunday
      {QDate(2025, 12, 5), QDate(2025, 12, 8), 2},   // Friday to Monday
      {QDate(2025, 12, 10), QDate(2025, 12, 10), 1},  // one Wednesday
      {QDate(2025, 12, 8), QDate(2025, 12, 14), 5},  // Monday to Sunday
      {QDate(2025, 12, 22), QDate(2026, 1, 2), 10},  // over the new year, holidays counted
      {QDate(2025, 12, 10), QDate(2025, 12, 9), 0},  // the end before the start
      {QDate(2026, 3, 27), QDate(2026, 3, 30), 2},   // over the change to summer time
  };
  // A leave that contains just a weekend, or ends before it starts, counts 0 and never a negative
  // number. Public holidays are not subtracted.
  for (const Case& c : cases)
    EXPECT_EQ(LeaveRequest::workingDays(c.from, c.to), c.days) << c.from.toString().toStdString();
}

TEST(LeaveRequest, EntitlementGrowsADayPerFiveFullYears) {
  // Service counts full years up to the given day. One day before the anniversary there are 9,
  // which hold one block of five and give 20 + 1; on the day itself there are 10, giving 20 + 2.
  Employee e{.startDate = QDate(2015, 3, 10), .annualLeaveDays = 20};
  EXPECT_EQ(yearsOfService(e, QDate(2025, 3, 9)), 9);
  EXPECT_EQ(leaveEntitlement(e, QDate(2025, 3, 9)), 21);
  EXPECT_EQ(yearsOfService(e, QDate(2025, 3, 10)), 10);
  EXPECT_EQ(leaveEntitlement(e, QDate(2025, 3, 10)), 22);
  // A day before the employment began must not lower the entitlement, and neither does an unknown
  // start date below: both give the basic 20.
  EXPECT_EQ(leaveEntitlement(e, QDate(2014, 1, 1)), 20);
  e.startDate.reset();
  EXPECT_EQ(leaveEntitlement(e, QDate(2025, 3, 10)), 20);
}

TEST(LeaveRequest, UsedDaysCountGrantedAnnualLeaveInTheYearOfItsFirstDay) {
  const Employee ana{.id = QStringLiteral("e1"), .name = QStringLiteral("Ana")};
  const QDateTime now(QDate(2025, 12, 1), QTime(9, 0));
  const auto request = [&](LeaveKind kind, QDate from, QDate to) {
    return LeaveRequest::create(QStringLiteral("l"), QStringLiteral("c1"), ana, from, to, kind, {}, now);
  };
  // 28 December 2025 is a Sunday. The weekdays are 29 December to 2 January, which is five, and
  // Monday 5 January, so six in total.
  const LeaveRequest overNewYear = request(LeaveKind::annual, QDate(2025, 12, 28), QDate(2026, 1, 5));
  // Just the first two requests count towards annual use. The others are still undecided,
  // rejected, or medical and not annual.
  const QList<LeaveRequest> leaves{
      overNewYear.decided(LeaveStatus::approved, {}, {}, {}, now),
      request(LeaveKind::annual, QDate(2025, 6, 2), QDate(2025, 6, 6))
          .decided(LeaveStatus::modified, QDate(2025, 6, 9), QDate(2025, 6, 10), QStringLiteral(" ok "), now),
      request(LeaveKind::annual, QDate(2025, 7, 1), QDate(2025, 7, 4)),
      request(LeaveKind::annual, QDate(2025, 8, 1), QDate(2025, 8, 4)).decided(LeaveStatus::rejected, {}, {}, {}, now),
      request(LeaveKind::medical, QDate(2025, 9, 1), QDate(2025, 9, 5)).decided(LeaveStatus::approved, {}, {}, {}, now),
  };
  EXPECT_EQ(overNewYear.days, 6);
  // The modified decision moved five days in June to 9 and 10 June, so the count is worked out
  // again from the new dates.
  EXPECT_EQ(leaves[1].days, 2);
  EXPECT_EQ(leaves[1].from, QDate(2025, 6, 9));
  EXPECT_EQ(leaves[1].decisionNote, QStringLiteral("ok"));
  // 6 days over the new year plus 2 modified ones make 8. The January part of the first leave is
  // not split off, so 2026 has none.
  EXPECT_EQ(annualLeaveUsed(leaves, QStringLiteral("e1"), 2025), 8);
  EXPECT_EQ(annualLeaveUsed(leaves, QStringLiteral("e1"), 2026), 0);
  EXPECT_EQ(annualLeaveUsed(leaves, QStringLiteral("e2"), 2025), 0);

  // Deciding again as approved keeps the dates the last decision stored.
  const LeaveRequest again = leaves[1].decided(LeaveStatus::approved, QDate(2025, 1, 1), QDate(2025, 1, 31), {}, now);
  EXPECT_EQ(again.from, QDate(2025, 6, 9));
  EXPECT_EQ(again.days, 2);
}

}  // namespace vt
