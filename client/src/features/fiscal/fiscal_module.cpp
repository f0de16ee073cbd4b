#include "features/fiscal/fiscal_module.h"

#include "features/companies/companies_module.h"
#include "features/companies/workspace_menus.h"
#include "features/fiscal/fiscal_actions.h"
#include "features/fiscal/fiscal_texts.h"
#include "features/fiscal/presentation/fiscal_requests_admin_tab.h"
#include "features/fiscal/presentation/fiscal_screen.h"
#include "features/fiscal/presentation/sef_log_export_dialog.h"
#include "features/pos/pos_dialogs.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

// `embedded`: inside a client's pages rather than the company editor.
PageBuilder fiscalScreen(bool embedded, FiscalScreenActions actions) {
  return [embedded, actions](const PageContext& page) {
    return new FiscalScreen(page.container, &page.router,
                            page.match.param(QStringLiteral("companyId")), embedded, actions);
  };
}

}  // namespace

void addFiscalModule(ModuleRegistry& app) {
  using M = CompanyModule;
  // The log export and the till staff dialog join these lists from the
  // modules that build them.
  const FiscalScreenActions actions{.sefLogExport = app.list<SefLogExportAction>(),
                                    .tillStaff = app.list<TillStaffAction>()};
  app.add(SefLogExportAction{.open = [](QWidget* from, ProviderContainer& container, const QString& companyId,
                                        const QString& companyName, const FiscalDevice& device) {
    (void)showSefLogExportDialog(from, container, companyId, companyName, device);
  }});
  app.add(TillStaffAction{.open = [](QWidget* from, ProviderContainer& container, const Company& company) {
    (void)showCashiersDialog(from, container, company);
  }});
  addClientPageRoute(app, routes::clientFiscal, fiscalScreen(true, actions));
  app.addChildRoute(routes::companyEdit.nameText(), routeOf(routes::companyFiscal, fiscalScreen(false, actions)));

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
