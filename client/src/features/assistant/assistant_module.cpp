/*
 * Registers a factory that builds a new assistant button from the container, router and parent it
 * is handed.
 */
#include "features/assistant/assistant_module.h"

#include "features/assistant/presentation/assistant_dialog.h"
#include "navigation/module_registry.h"

namespace vt {

void addAssistantModule(ModuleRegistry& app) {
  app.shellParts().launcher = [](ProviderContainer& container, AppRouter& router, bool extended, QWidget* parent) {
    // The cast makes the lambda's return type the general QWidget pointer.
    return static_cast<QWidget*>(new AssistantFab(container, &router, extended, parent));
  };
}

}  // namespace vt
