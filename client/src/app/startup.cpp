/*
 * Sets up the hosted client and builds the provider container with its start-up overrides. Two of
 * the overrides concern form sheets: one puts the client confirmation before them, the other ties
 * their scope to the selected company. On a hosted build initializeBackend() has to run before the
 * hosted client is read.
 */
#include "app/startup.h"

#include "app/go_router.h"
#include "features/companies/data/selected_company.h"
#include "platform/config/app_config.h"
#include "platform/data/hosted_client.h"
#include "platform/observers/provider_logger.h"
#include "platform/preferences/preferences_service.h"
#include "shell/client_guard.h"
#include "ui/form_sheet.h"

namespace vt {

namespace {

// A sheet belongs to the selected company (see formSheetScopeProvider).
QString sheetScope(Ref& ref) { return ref.watch(selectedCompanyIdProvider).value_or(QString()); }

}  // namespace

void initializeBackend(Backend chosen) {
  if (chosen == Backend::local) return;
  HostedClient::initialize(AppConfig::hostedUrl(), AppConfig::hostedPublishableKey());
}

std::unique_ptr<ProviderContainer> createAppContainer(std::shared_ptr<PreferencesStore> preferences,
                                                      const std::optional<QString>& link) {
  std::vector<Override> overrides{sharedPreferencesProvider.overrideWithValue(std::move(preferences)),
                                  formSheetGateProvider.overrideWithValue(FormSheetGate(confirmClientChange)),
                                  formSheetScopeProvider.overrideWith(sheetScope)};
  // Without a link no override is added and initialLocationProvider keeps its own value; a link
  // that is present but empty still replaces it.
  if (link) overrides.push_back(initialLocationProvider.overrideWithValue(*link));
  return std::make_unique<ProviderContainer>(
      std::move(overrides), std::vector<std::shared_ptr<ProviderObserver>>{std::make_shared<ProviderLogger>()});
}

}  // namespace vt
