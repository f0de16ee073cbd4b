#pragma once

#include <memory>

#include "features/rentacar/domain/rental_day_index.h"
#include "platform/data/row_list.h"
#include "platform/state/provider.h"

namespace vt {

// One version of the selected company's rentals with its day index, which
// points into the rows held here.
struct RentalDays {
  RowList<VehicleRental> rentals;
  RentalDayIndex index;
};

// The rentals by day, indexed once per version of the rentals list and
// shared by every timeline: a calendar opened again, or beside the
// dashboard's, finds the index made. Null until the list has arrived.
extern const Provider<std::shared_ptr<const RentalDays>> rentalDaysProvider;

}  // namespace vt
