#include "features/fiscal/fiscal_module.h"

#include "features/companies/companies_module.h"
#include "features/companies/workspace_menus.h"
#include "features/fiscal/fiscal_texts.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {
namespace {

// `embedded`: inside a client's pages rather than the company editor.
PageBuilder fiscalScreen(bool embedded) {
  return pendingScreen(QStringLiteral("FiscalScreen"), [embedded](const PageContext& page) {
    return ScreenArguments{{QStringLiteral("companyId"), page.match.param(QStringLiteral("companyId"))},
                           {QStringLiteral("embedded"), argumentText(embedded)}};
  });
}

}  // namespace

void addFiscalModule(ModuleRegistry& app) {
  using M = CompanyModule;
  addClientPageRoute(app, routes::clientFiscal, fiscalScreen(true));
  app.addChildRoute(routes::companyEdit.nameText(), routeOf(routes::companyFiscal, fiscalScreen(false)));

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
                          .build = pendingScreen(QStringLiteral("FiscalRequestsAdminTab"))});
}

}  // namespace vt
