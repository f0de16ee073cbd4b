#include "features/declarations/declarations_module.h"

#include "features/companies/workspace_menus.h"
#include "features/declarations/declarations_texts.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {

void addDeclarationsModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(routes::declarations, pendingScreen(QStringLiteral("DeclarationsScreen")),
                            {.needs = {.officeOnly = true, .below = true}}));
  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 10,
                    .icon = AppIcon{0xe873},
                    .label = declarations_texts::declarations,
                    .route = routes::declarations,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
}

}  // namespace vt
