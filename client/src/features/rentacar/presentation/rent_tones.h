#pragma once

#include <QDateTime>
#include <QString>

#include "features/rentacar/domain/fleet_status.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/l10n/app_l10n.h"
#include "ui/app_pill.h"

namespace vt {

// The label and tone of a small pill, in the active language.
struct RentPill {
  QString label;
  PillTone tone = PillTone::neutral;

  bool operator==(const RentPill&) const = default;
};

namespace RentTones {

// A car's state: free, reserved, rented until its due time, overdue, in
// service until its last service day.
RentPill pill(const AppL10n& l10n, const FleetStatus& status);
// One rental's status at `now`; an open rental is overdue only after its
// due instant.
RentPill rentalPill(const AppL10n& l10n, const VehicleRental& rental, const QDateTime& now);

}  // namespace RentTones

}  // namespace vt
