/*
 * Hooks the partners page into the shell: a route that builds PartnersScreen from the page's
 * container and router, plus a menu entry and a client tab that both lead to it through
 * routes::partners.
 */
#include "features/partners/partners_module.h"

#include "features/partners/partners_texts.h"
#include "features/partners/presentation/partners_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addPartnersModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(
      routes::partners, [](const PageContext& page) { return new PartnersScreen(page.container, page.router); },
      {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 40,
                    .icon = AppIcon{0xe7fb},
                    .label = partners_texts::customersSuppliers,
                    .route = routes::partners});
  // The path here equals the one inside routes::partners, so change the two together.
  app.add(ClientTabEntry{.group = ClientTabGroup::subjects,
                         .order = 60,
                         .icon = AppIcon{0xea21},
                         .label = partners_texts::customersSuppliersTab,
                         .path = QStringLiteral("/partners"),
                         .target = toRoute(routes::partners)});
}

}  // namespace vt
