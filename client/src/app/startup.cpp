#include "app/startup.h"

#include "core/config/app_config.h"
#include "core/data/hosted_client.h"
#include "core/observers/provider_logger.h"
#include "core/preferences/preferences_service.h"

namespace vt {

void initializeBackend(Backend chosen) {
  if (chosen == Backend::local) return;
  HostedClient::initialize(AppConfig::hostedUrl(), AppConfig::hostedPublishableKey());
}

std::unique_ptr<ProviderContainer> createAppContainer(std::shared_ptr<PreferencesStore> preferences) {
  return std::make_unique<ProviderContainer>(
      std::vector<Override>{sharedPreferencesProvider.overrideWithValue(std::move(preferences))},
      std::vector<std::shared_ptr<ProviderObserver>>{std::make_shared<ProviderLogger>()});
}

}  // namespace vt
