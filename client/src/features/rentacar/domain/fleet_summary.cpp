/*
 * Condenses the fleet's statuses and rentals into the desk's figures. The cars are walked once for
 * the counts and to collect the assets that the utilisation needs; takings are summed from the
 * rentals, once for each of the two months.
 */
#include "features/rentacar/domain/fleet_summary.h"

#include <cmath>

#include "features/rentacar/domain/rent_report.h"
#include "platform/utils/money_format.h"

namespace vt {

int wholePercent(double fraction) { return static_cast<int>(std::round(fraction * 100)); }

double takingsOf(const RowList<VehicleRental>& rentals, int year, int month) {
  double sum = 0;
  for (const VehicleRental& rental : rentals) {
    if (rental.status != RentalStatus::closed) continue;
    const QDate back = (rental.returnedAt ? *rental.returnedAt : rental.dueAt).date();
    if (back.year() == year && back.month() == month) sum += rental.total();
  }
  // Rounded once, after the sum, so rounding errors don't pile up rental by rental.
  return cents(sum);
}

FleetSummary FleetSummary::of(const QList<FleetStatus>& cars, const RowList<VehicleRental>& rentals,
                              const QDateTime& now) {
  FleetSummary summary;
  QList<FixedAsset> assets;
  assets.reserve(cars.size());
  for (const FleetStatus& car : cars) {
    assets.append(car.asset);
    // A car in service or reserved for a due handover is not free, even with no open rental.
    if (car.state() == VehicleState::free) ++summary.free;
    if (car.current) ++summary.rented;
    if (car.isOverdue()) ++summary.overdue;
    if (car.dueToday() || car.handoverToday()) ++summary.today;
  }
  const QDate today = now.date();
  summary.utilizationPercent =
      wholePercent(RentReport::utilization(assets, rentals, today.year(), today.month(), now));
  summary.thisMonth = takingsOf(rentals, today.year(), today.month());
  // Goes back from the first of the month, and the year follows: January 2025 gives December 2024.
  const QDate previous = QDate(today.year(), today.month(), 1).addMonths(-1);
  summary.lastMonth = takingsOf(rentals, previous.year(), previous.month());
  return summary;
}

bool overMileage(const FixedAsset& car) { return car.odometer.value_or(0) > kMileageLimit; }

int yearlyRatePercent(const FixedAsset& car) {
  if (car.usefulLifeYears <= 0) return 0;
  // 3 years give 33, 7 years give 14.
  return static_cast<int>(std::round(100.0 / car.usefulLifeYears));
}

}  // namespace vt
