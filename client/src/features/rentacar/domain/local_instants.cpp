/*
 * Turns local times into UTC instants by arithmetic, with each day's offset looked up once and
 * kept in offsets_.
 */
#include "features/rentacar/domain/local_instants.h"

#include <limits>

namespace vt {

namespace {

// Can't be mistaken for an offset, as real ones stay within a day's seconds.
constexpr int kMixed = std::numeric_limits<int>::min();
constexpr qint64 kEpochJulianDay = 2440588;
constexpr qint64 kDayMsecs = 24 * 3600 * 1000;

}  // namespace

qint64 LocalInstants::msecsSinceEpoch(const QDateTime& time) {
  if (time.timeSpec() != Qt::LocalTime || !time.isValid()) return time.toMSecsSinceEpoch();
  const QDate day = time.date();
  auto found = offsets_.constFind(day.toJulianDay());
  if (found == offsets_.constEnd()) {
    const int start = QDateTime(day, QTime(0, 0)).offsetFromUtc();
    const int end = QDateTime(day, QTime(23, 59, 59, 999)).offsetFromUtc();
    found = offsets_.insert(day.toJulianDay(), start == end ? start : kMixed);
  }
  if (*found == kMixed) return time.toMSecsSinceEpoch();
  // With an offset of 3600, 01:00 on 2 January 1970 is 90000000 on the wall, less 3600000:
  // 86400000.
  const qint64 wall = (day.toJulianDay() - kEpochJulianDay) * kDayMsecs + time.time().msecsSinceStartOfDay();
  return wall - static_cast<qint64>(*found) * 1000;
}

}  // namespace vt
