/*
 * Registers two page routes, one menu entry and two client tabs with the registry it is given.
 * Each route carries a function that builds its page from the container and router of the page
 * context when called. The menu entry and both tabs lead to the items route, while the expiry
 * route gets no entry of its own here.
 */
#include "features/items/items_module.h"

#include "features/items/items_texts.h"
#include "features/items/expiry_card.h"
#include "features/items/presentation/items_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addItemsModule(ModuleRegistry& app) {
  using M = CompanyModule;
  app.addShellRoute(routeOf(
      routes::items, [](const PageContext& page) { return new ItemsScreen(page.container, page.router); },
      {.clientPage = true}));
  app.addShellRoute(routeOf(
      routes::expiryWatch, [](const PageContext& page) { return new ExpiryWatchScreen(page.container, page.router); },
      {.clientPage = true}));
  // Shown when the company has at least one of the listed modules; one match is enough.
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 50,
                    .icon = AppIcon{0xe179},
                    .label = items_texts::items,
                    .route = routes::items,
                    .shown =
                        [](const MenuContext& context) {
                          return context.hasAny({M::accounting, M::sef, M::pos, M::rest, M::agent, M::clinic});
                        },
                    .inBottomBar = true});
  app.add(ClientTabEntry{.group = ClientTabGroup::items,
                         .order = 40,
                         .icon = AppIcon{0xe1a1},
                         .label = items_texts::itemsStock,
                         .path = QStringLiteral("/items"),
                         .modules = {M::sef, M::pos, M::rest, M::agent, M::clinic, M::accounting},
                         .target = toRoute(routes::items)});
  // Shares its path and target with the tab above but lists fewer modules: a company with only
  // clinic matches that tab and not this one.
  app.add(ClientTabEntry{.group = ClientTabGroup::items,
                         .order = 50,
                         .icon = AppIcon{0xf05b},
                         .label = items_texts::priceLists,
                         .path = QStringLiteral("/items"),
                         .modules = {M::pos, M::rest, M::agent},
                         .target = toRoute(routes::items)});
}

}  // namespace vt
