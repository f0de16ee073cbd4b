/*
 * Hooks the rent-a-car desk into the app: one shell route that builds the screen, plus a menu
 * entry and a client tab that both lead to it.
 */
#include "features/rentacar/rentacar_module.h"

#include "features/rentacar/presentation/rentacar_screen.h"
#include "features/rentacar/rentacar_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addRentacarModule(ModuleRegistry& app) {
  constexpr AppIcon directionsCar{0xe531};
  app.addShellRoute(routeOf(
      routes::rentACar, [](const PageContext& page) { return new RentACarScreen(page.container, page.router); },
      {.clientPage = true}));
  // Either condition is enough: a rent-a-car company sees the entry without the rent module, and
  // another company sees it with the module.
  app.add(MenuEntry{
      .section = MenuSection::companyClient,
      .order = 70,
      .icon = directionsCar,
      .label = rentacar_texts::rentACar,
      .route = routes::rentACar,
      .shown = [](const MenuContext& context) { return context.isRentacar || context.has(CompanyModule::rent); }});
  // The path repeats the one in routes::rentACar, so the two change together. The badge gets a
  // count even when no rentals are open.
  app.add(ClientTabEntry{
      .group = ClientTabGroup::sales,
      .order = 90,
      .icon = directionsCar,
      .label = rentacar_texts::rentACar,
      .path = QStringLiteral("/rent-a-car"),
      .target = toRoute(routes::rentACar),
      .badge = [](const ClientTabCounts& counts) { return std::optional<int>(counts.openRentals); },
      .shown = [](const Company& company) { return company.isRentACar() || company.has(CompanyModule::rent); }});
}

}  // namespace vt
