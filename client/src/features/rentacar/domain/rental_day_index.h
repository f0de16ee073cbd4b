#pragma once

#include <QDate>
#include <vector>

#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

// The rentals of one list by the days they hold their car, from the pickup
// day through the return day (the due day before the return), cancelled ones
// left out. Built once per version of the list, it finds the rentals of any
// window of days without reading the list again. It points into the list,
// which must outlive it.
class RentalDayIndex {
 public:
  RentalDayIndex() = default;
  template <class Rentals>
  explicit RentalDayIndex(const Rentals& rentals) {
    entries_.reserve(static_cast<std::size_t>(rentals.size()));
    for (const VehicleRental& rental : rentals) add(rental);
    finish();
  }

  // The rentals holding a day of [start, start + days), in the list's order
  // (latest pickup first for a list in that order).
  std::vector<const VehicleRental*> within(const QDate& start, int days) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    qint64 first;
    qint64 last;
    const VehicleRental* rental;
  };

  void add(const VehicleRental& rental);
  void finish();

  // By first day, latest first; reach_[i] is the latest last day of
  // entries_[i] and every entry after it, so a walk towards earlier pickups
  // stops once no rental left reaches the window.
  std::vector<Entry> entries_;
  std::vector<qint64> reach_;
};

}  // namespace vt
