/*
 * Connects the ledger's three screens to the application through the registry. The routes are
 * added first, then a menu entry for the ledger and one client tab for each screen, pointing at
 * those routes. Menu entry and tabs both depend on the accounting module.
 */
#include "features/ledger/ledger_module.h"

#include "features/ledger/ledger_texts.h"
#include "features/ledger/presentation/account_mapping_screen.h"
#include "features/ledger/presentation/ledger_screen.h"
#include "features/ledger/presentation/operations_screen.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_module.h"
#include "navigation/module_registry.h"

namespace vt {

void addLedgerModule(ModuleRegistry& app) {
  constexpr AppIcon menuBook{0xea19};
  // The ledger's path has no company in it, so it is a shell route marked as a client page; the
  // two routes below carry :companyId.
  app.addShellRoute(routeOf(
      routes::ledger, [](const PageContext& page) { return new LedgerScreen(page.container); }, {.clientPage = true}));
  addClientPageRoute(app, routes::clientOperations,
                     [](const PageContext& page) { return new OperationsScreen(page.container); });
  addClientPageRoute(app, routes::clientAccountMapping,
                     [](const PageContext& page) { return new AccountMappingScreen(page.container); });

  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 100,
                    .icon = menuBook,
                    .label = ledger_texts::ledger,
                    .route = routes::ledger,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});

  // Fills in the group and module shared by the three tabs. It holds the registry by reference and
  // is used only within this function.
  const auto tab = [&app](int order, AppIcon icon, InlineText label, QString path, bool nested, TabTarget target) {
    app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                           .order = order,
                           .icon = icon,
                           .label = label,
                           .path = std::move(path),
                           .nested = nested,
                           .modules = {CompanyModule::accounting},
                           .target = target});
  };
  // The ledger's tab path is its whole route path and is not nested; the two nested tabs give only
  // the part after :companyId.
  tab(130, menuBook, ledger_texts::ledgerTab, QStringLiteral("/ledger"), false, toRoute(routes::ledger));
  tab(140, AppIcon{0xe8d6}, ledger_texts::accountingOperations, QStringLiteral("/veprimet"), true,
      toClientRoute(routes::clientOperations));
  tab(150, AppIcon{0xe97a}, ledger_texts::accountMapping, QStringLiteral("/kontimi"), true,
      toClientRoute(routes::clientAccountMapping));
}

}  // namespace vt
