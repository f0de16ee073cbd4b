/*
 * Plugs the declarations page into the app by registering a route that builds the screen and a
 * menu entry that leads to it. Both use the same route constant, which is what ties the entry to
 * the page.
 */
#include "features/declarations/declarations_module.h"

#include "features/declarations/declarations_texts.h"
#include "features/declarations/presentation/declarations_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addDeclarationsModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(
      routes::declarations, [](const PageContext& page) { return new DeclarationsScreen(page.container); },
      {.needs = {.officeOnly = true, .below = true}}));
  // Hiding the entry outside an office only affects the menu; the route carries its own
  // office-only condition above, so the two must be changed together.
  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 10,
                    .icon = AppIcon{0xe873},
                    .label = declarations_texts::declarations,
                    .route = routes::declarations,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
}

}  // namespace vt
