/*
 * Plugs the bank page into the app by registering its route, a menu entry and a client tab, both
 * of which lead to that route.
 */
#include "features/bank/bank_module.h"

#include "features/bank/bank_texts.h"
#include "features/bank/presentation/bank_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addBankModule(ModuleRegistry& app) {
  using M = CompanyModule;
  constexpr AppIcon accountBalance{0xe84f};
  app.addShellRoute(routeOf(
      routes::bank, [](const PageContext& page) { return new BankScreen(page.container, page.router); },
      {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 30,
                    .icon = accountBalance,
                    .label = bank_texts::bankCash,
                    .route = routes::bank,
                    .shown = [](const MenuContext& context) {
                      // One of the three modules is enough for the entry to appear. The tab below
                      // lists the same three, so change both together.
                      return context.hasAny({M::accounting, M::pos, M::rest});
                    }});
  // The path repeats the one in routes::bank, so a new path has to be entered in both places.
  app.add(ClientTabEntry{.group = ClientTabGroup::bank,
                         .order = 120,
                         .icon = accountBalance,
                         .label = bank_texts::bankCashTab,
                         .path = QStringLiteral("/bank"),
                         .modules = {M::accounting, M::pos, M::rest},
                         .target = toRoute(routes::bank)});
}

}  // namespace vt
