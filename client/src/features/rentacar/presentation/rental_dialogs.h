#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

// The handover of a reservation: time, km, fuel, condition and deposit,
// saved through the desk's handover command. A failed command, or a km or
// deposit typed that cannot be read, keeps the dialog as typed and says
// why. Answers whether the car went out.
Future<bool> showHandoverDialog(QWidget* context, ProviderContainer& container, VehicleRental rental,
                                FixedAsset vehicle);

// The return of an open rental into its paid sale invoice and coupon,
// through the desk's closing command, with the price as the return makes
// it. Answers whether the rental was closed.
Future<bool> showReturnDialog(QWidget* context, ProviderContainer& container, VehicleRental rental,
                              FixedAsset vehicle);

// The rental as its return would close it: returned at `returnedAt` with
// the return's extras and km; what the customer pays follows from it.
VehicleRental returnPreview(const VehicleRental& rental, const QDateTime& returnedAt, double extras,
                            const QString& reason, std::optional<int> kmIn);

}  // namespace vt
