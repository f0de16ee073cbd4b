#pragma once

#include <QDateTime>
#include <QString>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/rent_settings.h"
#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

// A trial price of a car over a period with the rules as they stand: an
// unsaved open rental from `handover` to `agreedReturn` at the quoted rate
// and discount, without extras or deposit, and the seasonal rule that set
// the rate (empty when none did).
struct TestQuote {
  VehicleRental rental{};
  QString rateNote{};

  static TestQuote of(const FixedAsset& car, const QDateTime& handover, const QDateTime& agreedReturn,
                      const RentSettings& settings);
};

}  // namespace vt
