#include "features/firm/firm_module.h"

#include "features/companies/workspace_menus.h"
#include "features/firm/firm_texts.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {

void addFirmModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(routes::officeBoard, pendingScreen(QStringLiteral("FirmDashboardScreen")),
                            {.needs = {.officeOnly = true, .below = true}}));
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 30,
                    .icon = AppIcon{0xe66b},
                    .label = firm_texts::officeBoard,
                    .route = routes::officeBoard,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
}

}  // namespace vt
