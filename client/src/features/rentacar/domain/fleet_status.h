#pragma once

#include <QDateTime>
#include <QList>
#include <optional>
#include <vector>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"

namespace vt {

enum class VehicleState { free, reserved, out, overdue, service };

// One car of the fleet as seen at `now`: its open rental and its earliest
// reservation.
struct FleetStatus {
  FixedAsset asset{};
  QDateTime now{};
  std::optional<VehicleRental> current{};
  std::optional<VehicleRental> next{};

  // One status per vehicle that is not disposed, most urgent first (overdue,
  // due back today, handover due, free, out, the rest), then by title in
  // code-unit order. One pass over the rentals, one over the assets, one
  // sort. Among open rentals of one car the later in `rentals` stays; among
  // reservations with the same pickup the earlier.
  static QList<FleetStatus> of(const QList<FixedAsset>& assets, const RowList<VehicleRental>& rentals,
                               const QDateTime& now);
  // The same over rentals held elsewhere, in that order, none copied.
  static QList<FleetStatus> ofHeld(const QList<FixedAsset>& assets,
                                   const std::vector<const VehicleRental*>& rentals, const QDateTime& now);

  bool isOverdue() const;
  bool dueToday() const;
  // Also for a reservation whose pickup day passed without a handover.
  bool handoverToday() const;
  bool inService() const;
  VehicleState state() const;
  // 0 to 5, the order of the list.
  int rank() const;

  bool operator==(const FleetStatus&) const = default;
};

}  // namespace vt
