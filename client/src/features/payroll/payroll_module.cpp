/*
 * Hooks the payroll page into the application: its route, an entry in the company menu and a tab
 * among the client's people pages. Menu entry and tab lead to the same route, and both depend on
 * the same four company modules.
 */
#include "features/payroll/payroll_module.h"

#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/payroll_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addPayrollModule(ModuleRegistry& app) {
  using M = CompanyModule;
  constexpr AppIcon badge{0xea67};
  app.addShellRoute(routeOf(
      routes::payroll, [](const PageContext& page) { return new PayrollScreen(page.container); }, {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 60,
                    .icon = badge,
                    .label = payroll_texts::payroll,
                    .route = routes::payroll,
                    .shown = [](const MenuContext& context) {
                      return context.hasAny({M::accounting, M::pos, M::rest, M::clinic});
                    }});
  // The modules repeat the list in the menu entry's test above; changing one without the other
  // would offer the page in one place and not in the other.
  app.add(ClientTabEntry{
      .group = ClientTabGroup::people,
      .order = 200,
      .icon = badge,
      .label = payroll_texts::payrollTab,
      .path = QStringLiteral("/payroll"),
      .modules = {M::accounting, M::pos, M::rest, M::clinic},
      .target = toRoute(routes::payroll),
      .badge = [](const ClientTabCounts& counts) { return std::optional<int>(counts.activeEmployees); }});
}

}  // namespace vt
