/*
 * Works out calendar ranges and the range to compare one with.
 */
#include "features/reports/domain/period.h"

namespace vt {

Period Period::previous() const {
  const bool wholeMonths = from.day() == 1 && to.day() == to.daysInMonth();
  const QDate end = dayBefore();
  if (wholeMonths) {
    // January to March counts 3 months, giving 1 October to 31 December.
    const int months = 12 * (to.year() - from.year()) + (to.month() - from.month()) + 1;
    return {from.addMonths(-months), end};
  }
  // daysTo is one less than the inclusive day count, so both ranges have equal length.
  return {end.addDays(-from.daysTo(to)), end};
}

Period Period::ofYear(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

Period Period::ofQuarter(int year, int month) {
  // Integer division: May gives 4 / 3 * 3 + 1 = 4, April.
  const int first = (month - 1) / 3 * 3 + 1;
  const QDate start(year, first, 1);
  return {start, start.addMonths(3).addDays(-1)};
}

Period Period::ofMonth(int year, int month) {
  const QDate start(year, month, 1);
  return {start, QDate(year, month, start.daysInMonth())};
}

}  // namespace vt
