#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

struct RentalEditorOptions {
  // The stored rental to change; none for a new one.
  std::optional<VehicleRental> rental{};
  // A new rental starts as a reservation.
  bool reserve = false;
  // A day picked in the calendar: a new rental's pickup is 10:00 on it.
  std::optional<QDate> startOn{};
  // A car to start a new rental on.
  std::optional<FixedAsset> vehicle{};
};

// Opens the rental editor over the selected company's settings, cars and
// rentals as they are when it opens (waiting for lists that have not come
// yet); completes when it closes. Lists that cannot be read open nothing
// and say why; nothing opens without a selected company. Answers whether a
// rental was saved.
Future<bool> showRentalEditor(QWidget* context, ProviderContainer& container, RentalEditorOptions options = {});

}  // namespace vt
