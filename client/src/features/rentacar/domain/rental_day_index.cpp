/*
 * Answers window queries with two cuts over one sorted array: a binary search skips rentals picked
 * up too late, and a running maximum of last days ends the walk early.
 */
#include "features/rentacar/domain/rental_day_index.h"

#include <algorithm>
#include <limits>

namespace vt {

void RentalDayIndex::add(const VehicleRental& rental) {
  if (rental.status == RentalStatus::cancelled) return;
  entries_.push_back(Entry{rental.pickedAt.date().toJulianDay(),
                           (rental.returnedAt ? *rental.returnedAt : rental.dueAt).date().toJulianDay(), &rental});
}

void RentalDayIndex::finish() {
  const auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
  // The live list comes latest pickup first; any other order is sorted here.
  if (!std::is_sorted(entries_.begin(), entries_.end(), later))
    std::stable_sort(entries_.begin(), entries_.end(), later);
  reach_.resize(entries_.size());
  qint64 reach = std::numeric_limits<qint64>::min();
  // Runs from the back so each slot takes in the entries after it: last days 20, 25, 12 give 25,
  // 25, 12.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    reach = std::max(reach, entries_[i].last);
    reach_[i] = reach;
  }
}

std::vector<const VehicleRental*> RentalDayIndex::within(const QDate& start, int days) const {
  std::vector<const VehicleRental*> found;
  if (days <= 0 || !start.isValid()) return found;
  const qint64 from = start.toJulianDay();
  // Inclusive, so from 100 with 7 days ends at 106.
  const qint64 to = from + days - 1;
  // Past the rentals picked up after the window.
  std::size_t i = static_cast<std::size_t>(
      std::partition_point(entries_.begin(), entries_.end(), [to](const Entry& e) { return e.first > to; }) -
      entries_.begin());
  // reach_ never rises along the array; an entry ending too early can still precede one that
  // qualifies.
  for (; i < entries_.size() && reach_[i] >= from; ++i)
    if (entries_[i].last >= from) found.push_back(entries_[i].rental);
  return found;
}

}  // namespace vt
