/*
 * Turns rentals and service periods into day columns of a calendar window, and decides bar tones
 * and bookable days. Spans are computed as whole-day offsets from the window's first day, with an
 * exclusive end, then cut to the window. Nothing is stored between calls.
 */
#include "features/rentacar/domain/timeline_layout.h"

#include <algorithm>

namespace vt {

TimelineMeasures TimelineMeasures::of(bool compact) {
  if (compact)
    return {.rowHeight = 34, .labelWidth = 140, .headerHeight = 26, .minDayWidth = 24, .barInset = 5,
            .barHeight = 24};
  return {.rowHeight = 56, .labelWidth = 190, .headerHeight = 40, .minDayWidth = 40, .barInset = 10,
          .barHeight = 36};
}

int TimelineMeasures::dayWidth(int offered, int days) const {
  if (days <= 0) return minDayWidth;
  // With 1000 offered and a label of 190, 14 days get 57 each; 7 days would get 115 and are held
  // to 96. When the minimum applies, the columns together may exceed the offered width.
  return std::clamp((offered - labelWidth) / days, minDayWidth, maxDayWidth);
}

QList<QDate> Timeline::days(const QDate& start, int days) {
  QList<QDate> all;
  all.reserve(std::max(days, 0));
  for (int i = 0; i < days; ++i) all.append(start.addDays(i));
  return all;
}

std::optional<TimelineSpan> Timeline::barOf(const VehicleRental& rental, const QDate& start, int days) {
  if (rental.status == RentalStatus::cancelled) return std::nullopt;
  const qint64 first = start.daysTo(rental.pickedAt.date());
  // The added 1 makes the end exclusive. A pickup two days before the window and a due day at
  // offset 3 give -2 and 4, cut to columns 0 to 3, a count of 4.
  const qint64 end = start.daysTo((rental.returnedAt ? *rental.returnedAt : rental.dueAt).date()) + 1;
  if (first >= days || end <= 0) return std::nullopt;
  const qint64 from = std::max<qint64>(first, 0);
  const qint64 to = std::min<qint64>(end, days);
  // Catches a last day that lies before the pickup day.
  if (to <= from) return std::nullopt;
  return TimelineSpan{static_cast<int>(from), static_cast<int>(to - from)};
}

BarTone Timeline::toneOf(const VehicleRental& rental, const QDateTime& now) {
  switch (rental.status) {
    case RentalStatus::reserved:
      return BarTone::reserved;
    case RentalStatus::open:
      return rental.isOverdue(now) ? BarTone::overdue : BarTone::out;
    case RentalStatus::closed:
    case RentalStatus::cancelled:
      break;
  }
  return BarTone::closed;
}

std::optional<TimelineSpan> Timeline::serviceOf(const FixedAsset& car, const QDate& today, const QDate& start,
                                                int days) {
  // Service ending today still counts as running.
  if (!car.serviceUntil || *car.serviceUntil < today) return std::nullopt;
  const qint64 first = std::max<qint64>(start.daysTo(today), 0);
  const qint64 end = std::min<qint64>(start.daysTo(*car.serviceUntil) + 1, days);
  if (first >= days || end <= 0 || end <= first) return std::nullopt;
  return TimelineSpan{static_cast<int>(first), static_cast<int>(end - first)};
}

namespace {

// occupies() also accepts closed rentals, so the status is tested first.
bool holds(const VehicleRental& rental, const QDate& day) {
  return (rental.status == RentalStatus::reserved || rental.status == RentalStatus::open) && rental.occupies(day);
}

}  // namespace

bool Timeline::canBook(const QList<VehicleRental>& carRentals, const QDate& day, const QDate& today) {
  if (day < today) return false;
  return std::none_of(carRentals.begin(), carRentals.end(),
                      [&day](const VehicleRental& rental) { return holds(rental, day); });
}

// Takes the pointer list that RentalDayIndex::within() returns, under the same rule.
bool Timeline::canBook(const std::vector<const VehicleRental*>& carRentals, const QDate& day, const QDate& today) {
  if (day < today) return false;
  return std::none_of(carRentals.begin(), carRentals.end(),
                      [&day](const VehicleRental* rental) { return holds(*rental, day); });
}

}  // namespace vt
