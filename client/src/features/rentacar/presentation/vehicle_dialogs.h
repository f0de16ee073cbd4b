#pragma once

#include <QWidget>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

// The car editor: a new car without `car`, else that car. Nothing opens
// without a selected company. A failed save keeps the form as typed and
// says why. Answers whether the car was saved.
Future<bool> showVehicleEditor(QWidget* context, ProviderContainer& container, std::optional<FixedAsset> car = {});

// Sells the car to a customer for a price with VAT, showing its book value
// and the result the books will hold.
Future<bool> showSellDialog(QWidget* context, ProviderContainer& container, FixedAsset car);

// Takes the car off the road until a day, or puts it back.
Future<bool> showServiceDialog(QWidget* context, ProviderContainer& container, FixedAsset car);

}  // namespace vt
