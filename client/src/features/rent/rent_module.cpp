/*
 * Registers the leases page as a shell route and adds two ways to reach it, a menu entry and a
 * client tab. Both are tied to the accounting module and lead to the same route.
 */
#include "features/rent/rent_module.h"

#include "features/rent/presentation/rent_screen.h"
#include "features/rent/rent_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addRentModule(ModuleRegistry& app) {
  constexpr AppIcon homeWork{0xea09};
  app.addShellRoute(routeOf(
      routes::rent, [](const PageContext& page) { return new RentScreen(page.container, page.router); },
      {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 80,
                    .icon = homeWork,
                    .label = rent_texts::rent,
                    .route = routes::rent,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  // The path repeats the one in routes::rent, so a change to either has to be made in both.
  app.add(ClientTabEntry{.group = ClientTabGroup::atk,
                         .order = 230,
                         .icon = homeWork,
                         .label = rent_texts::rentTab,
                         .path = QStringLiteral("/rent"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::rent)});
}

}  // namespace vt
