/*
 * Checks that an invoice can be cancelled on its own calendar day and on no other. The moments lie
 * in a zone with summer time, where a day can last 23 or 25 hours, so a rule that counted 24 hours
 * from midnight would fail.
 */
#include "features/fiscal/domain/fiscal_rules.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace vt {
namespace {

Invoice datedOn(QDate day) { return Invoice{.number = "F-1", .date = day}; }

const QTimeZone belgrade("Europe/Belgrade");

// Reads day and time as wall clock time in Belgrade, whatever the zone of the machine.
QDateTime at(QDate day, QTime time) { return QDateTime(day, time, belgrade); }

TEST(FiscalRules, ASaleIsCancelledOnlyOnItsOwnCalendarDay) {
  // Summer time starts on 29 March 2026 (a 23-hour day) and ends on
  // 25 October 2026 (a 25-hour day) in this zone.
  const QDate springDay(2026, 3, 29);
  const QDate autumnDay(2026, 10, 25);
  struct Case {
    const char* what;
    QDate invoiceDay;
    QDateTime moment;
    bool cancellable;
  };
  // On the spring day 23 hours after midnight is already 00:00 of 30 March; on the autumn day 24
  // hours after midnight is 23:00 of the same day. 23:30 UTC on 28 March is 00:30 on the 29th in
  // Belgrade, so that later date counts. Without a date nothing can be cancelled.
  const Case cases[] = {
      {"first second of the day", QDate(2026, 3, 28), at(QDate(2026, 3, 28), QTime(0, 0)), true},
      {"last second of the day", QDate(2026, 3, 28), at(QDate(2026, 3, 28), QTime(23, 59, 59)), true},
      {"one second after midnight", QDate(2026, 3, 28), at(QDate(2026, 3, 29), QTime(0, 0, 1)), false},
      {"the day before", QDate(2026, 3, 28), at(QDate(2026, 3, 27), QTime(23, 59, 59)), false},
      {"just after the hour skipped in spring", springDay, at(springDay, QTime(3, 0)), true},
      {"last second of the 23-hour day", springDay, at(springDay, QTime(0, 0)).addSecs(23 * 3600 - 1), true},
      {"23 hours after its midnight is the next day", springDay, at(springDay, QTime(0, 0)).addSecs(23 * 3600),
       false},
      {"24 hours after midnight of the 25-hour day is still that day", autumnDay,
       at(autumnDay, QTime(0, 0)).addSecs(24 * 3600), true},
      {"25 hours after its midnight is the next day", autumnDay, at(autumnDay, QTime(0, 0)).addSecs(25 * 3600),
       false},
      {"an instant given in UTC, read in the local zone", springDay,
       QDateTime(QDate(2026, 3, 28), QTime(23, 30), QTimeZone::utc()).toTimeZone(belgrade), true},
      {"the UTC day of that instant does not count", QDate(2026, 3, 28),
       QDateTime(QDate(2026, 3, 28), QTime(23, 30), QTimeZone::utc()).toTimeZone(belgrade), false},
      {"an invoice without a date", QDate(), at(QDate(2026, 3, 28), QTime(12, 0)), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FiscalRules::canCancelOn(datedOn(c.invoiceDay), c.moment), c.cancellable) << c.what;
}

}  // namespace
}  // namespace vt
