/*
 * Turns a car's fleet status, or a single rental at a given moment, into a localized label and a
 * pill tone. Both functions return straight from the switch; the one case that breaks out takes
 * the return below it, so a value outside the cases gets that pill too.
 */
#include "features/rentacar/presentation/rent_tones.h"

#include "features/rentacar/rentacar_texts.h"
#include "platform/utils/date_format.h"

namespace vt {

RentPill RentTones::pill(const AppL10n& l10n, const FleetStatus& status) {
  using namespace rentacar_texts;
  switch (status.state()) {
    case VehicleState::free:
      break;
    case VehicleState::reserved:
      return {stateReserved.in(l10n), PillTone::neutral};
    case VehicleState::out:
      // The state must imply its data: current is dereferenced here, and serviceUntil in the
      // service case, without a check.
      return {stateRentedUntil.in(l10n) + formatDateTime(status.current->dueAt), PillTone::accent};
    case VehicleState::overdue:
      return {stateOverdue.in(l10n), PillTone::danger};
    case VehicleState::service:
      return {stateServiceUntil.in(l10n) + formatDate(*status.asset.serviceUntil), PillTone::warning};
  }
  return {stateFree.in(l10n), PillTone::success};
}

RentPill RentTones::rentalPill(const AppL10n& l10n, const VehicleRental& rental, const QDateTime& now) {
  using namespace rentacar_texts;
  switch (rental.status) {
    case RentalStatus::open:
      // Overdue is no stored status; it is worked out from the given time, and for open rentals
      // only.
      if (rental.isOverdue(now)) return {stateOverdue.in(l10n), PillTone::danger};
      return {rentalOut.in(l10n), PillTone::accent};
    case RentalStatus::reserved:
      break;
    case RentalStatus::closed:
      return {rentalClosed.in(l10n), PillTone::success};
    case RentalStatus::cancelled:
      return {rentalCancelled.in(l10n), PillTone::neutral};
  }
  return {stateReserved.in(l10n), PillTone::neutral};
}

}  // namespace vt
