/*
 * Imports assets into the given company through the assets controller, waits for the outcome, and
 * turns a failed command into an exception carrying the controller's error text.
 */
#include "features/assets/asset_register_import.h"

#include <stdexcept>

#include "features/assets/presentation/assets_controller.h"

namespace vt {

Future<void> importAssetRegister(ProviderContainer& container, QList<FixedAsset> assets, QString companyId) {
  Future<bool> importing =
      container.notifier(assetsControllerProvider).importAssets(std::move(assets), std::move(companyId));
  if (!co_await importing) throw std::runtime_error(container.read(assetsControllerProvider).errorText().toStdString());
}

}  // namespace vt
