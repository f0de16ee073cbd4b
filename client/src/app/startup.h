#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/data/backend.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"

namespace vt {

// Start-up step for the backend: the hosted client is made only when the
// build uses the hosted backend.
void initializeBackend(Backend chosen);

// The program's one provider container: the opened preferences store in
// place of sharedPreferencesProvider, the client change confirmation before
// every form sheet, and ProviderLogger as its observer.
// A link given to the program replaces the router's first location.
std::unique_ptr<ProviderContainer> createAppContainer(std::shared_ptr<PreferencesStore> preferences,
                                                      const std::optional<QString>& link = std::nullopt);

}  // namespace vt
