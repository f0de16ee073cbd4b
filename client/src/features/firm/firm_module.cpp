/*
 * Registers the office board with the application: a route that builds the dashboard screen, and a
 * menu entry that leads to it.
 */
#include "features/firm/firm_module.h"

#include "features/firm/firm_texts.h"
#include "features/firm/presentation/firm_dashboard_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addFirmModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(
      routes::officeBoard,
      [](const PageContext& page) { return new FirmDashboardScreen(page.container, page.router); },
      {.needs = {.officeOnly = true, .below = true}}));
  // The menu hides the entry outside the office, in step with the officeOnly need on the route
  // above.
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 30,
                    .icon = AppIcon{0xe66b},
                    .label = firm_texts::officeBoard,
                    .route = routes::officeBoard,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
}

}  // namespace vt
