/*
 * Hooks fiscalisation into the application's registry: one screen under two routes, a tab in a
 * client's pages and a tab in the staff console. Both routes share the fiscalScreen() builder and
 * differ in its `embedded` flag.
 */
#include "features/fiscal/fiscal_module.h"

#include "features/companies/companies_module.h"
#include "features/fiscal/fiscal_texts.h"
#include "features/fiscal/presentation/fiscal_requests_admin_tab.h"
#include "features/fiscal/presentation/fiscal_screen.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_module.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

// `embedded`: inside a client's pages rather than the company editor.
PageBuilder fiscalScreen(bool embedded) {
  // The flag is captured by value, since the builder runs long after this call has returned.
  return [embedded](const PageContext& page) {
    // The company comes from the route match. The child path "fiscal" declares no companyId
    // itself, so that has to come from the route it hangs under.
    return new FiscalScreen(page.container, &page.router,
                            page.match.param(QStringLiteral("companyId")), embedded);
  };
}

}  // namespace

void addFiscalModule(ModuleRegistry& app) {
  using M = CompanyModule;
  addClientPageRoute(app, routes::clientFiscal, fiscalScreen(true));
  app.addChildRoute(routes::companyEdit.nameText(), routeOf(routes::companyFiscal, fiscalScreen(false)));

  // The path repeats the end of the clientFiscal route, "/klientet/:companyId/fiskalizimi"; change
  // the two together.
  app.add(ClientTabEntry{.group = ClientTabGroup::fiscal,
                         .order = 110,
                         .icon = AppIcon{0xe00a},
                         .label = fiscal_texts::vantosef,
                         .path = QStringLiteral("/fiskalizimi"),
                         .nested = true,
                         .modules = {M::sef, M::pos, M::rest, M::clinic, M::rent, M::accounting},
                         .target = toClientRoute(routes::clientFiscal)});
  app.add(StaffConsoleTab{.order = 20,
                          .title = fiscal_texts::fiscalisationRequests,
                          .build = [](const PageContext& page) {
                            return new FiscalRequestsAdminTab(page.container, &page.router);
                          }});
}

}  // namespace vt
