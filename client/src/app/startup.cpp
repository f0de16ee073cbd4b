#include "app/startup.h"

#include "core/config/app_config.h"
#include "core/data/hosted_client.h"
#include "core/observers/provider_logger.h"
#include "core/preferences/preferences_service.h"
#include "routing/app_router.h"

namespace vt {

void initializeBackend(Backend chosen) {
  if (chosen == Backend::local) return;
  HostedClient::initialize(AppConfig::hostedUrl(), AppConfig::hostedPublishableKey());
}

std::unique_ptr<ProviderContainer> createAppContainer(std::shared_ptr<PreferencesStore> preferences,
                                                      const std::optional<QString>& link) {
  std::vector<Override> overrides{sharedPreferencesProvider.overrideWithValue(std::move(preferences))};
  if (link) overrides.push_back(initialLocationProvider.overrideWithValue(*link));
  return std::make_unique<ProviderContainer>(
      std::move(overrides), std::vector<std::shared_ptr<ProviderObserver>>{std::make_shared<ProviderLogger>()});
}

}  // namespace vt
