#pragma once

#include <QList>

#include "features/assets/domain/fixed_asset.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

namespace vt {

// Merges the assets by name into the company's register through the assets'
// controller; fails with its error text when it refuses. For other
// features' imports.
Future<void> importAssetRegister(ProviderContainer& container, QList<FixedAsset> assets, QString companyId);

}  // namespace vt
