#pragma once

#include <QDate>

namespace vt::demo {

// Day `day` of the month `monthOffset` months from today's: months before
// January fall into the previous year, days past the month's end run into the
// next month.
inline QDate monthDay(const QDate& today, int monthOffset, int day) {
  return QDate(today.year(), today.month(), 1).addMonths(monthOffset).addDays(day - 1);
}

// The first day of the month `monthOffset` months from today's.
inline QDate firstOf(const QDate& today, int monthOffset) { return monthDay(today, monthOffset, 1); }

}  // namespace vt::demo
