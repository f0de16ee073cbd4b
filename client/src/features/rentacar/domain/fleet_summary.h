#pragma once

#include <QDateTime>
#include <QList>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/fleet_status.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"

namespace vt {

// A fraction as a whole percent, halves away from zero (0.125 is 13).
int wholePercent(double fraction);

// What a month took in: the totals of the closed rentals that came back in
// it (at their return, else their due time, local), in cents.
double takingsOf(const RowList<VehicleRental>& rentals, int year, int month);

// The desk's figures at `now`: cars free, out (overdue ones too), overdue,
// with a handover or a return today (a car with both once), the month's
// utilisation as a whole percent, and this and last month's takings.
struct FleetSummary {
  int free = 0;
  int rented = 0;
  int overdue = 0;
  int today = 0;
  int utilizationPercent = 0;
  double thisMonth = 0;
  double lastMonth = 0;

  static FleetSummary of(const QList<FleetStatus>& cars, const RowList<VehicleRental>& rentals, const QDateTime& now);

  bool operator==(const FleetSummary&) const = default;
};

// A car's odometer past which it may no longer be let.
inline constexpr int kMileageLimit = 200000;
// An absent odometer counts as 0.
bool overMileage(const FixedAsset& car);
// 100 over the useful life in years, whole; 0 without a useful life.
int yearlyRatePercent(const FixedAsset& car);

}  // namespace vt
