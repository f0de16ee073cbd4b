#include "features/rentacar/data/rental_days.h"

#include "features/rentacar/data/rentals_repository.h"

namespace vt {

// Kept as long as the rentals list it indexes, which is kept too; built again
// only once that list has changed.
const Provider<std::shared_ptr<const RentalDays>> rentalDaysProvider(
    [](Ref& ref) -> std::shared_ptr<const RentalDays> {
      const RowList<VehicleRental>* rentals = ref.watch(rentalsStreamProvider).valueOrNull();
      if (!rentals) return nullptr;
      auto days = std::make_shared<RentalDays>();
      days->rentals = *rentals;
      days->index = RentalDayIndex(days->rentals);
      return days;
    },
    {.name = "rentalDaysProvider", .keepAlive = true});

}  // namespace vt
