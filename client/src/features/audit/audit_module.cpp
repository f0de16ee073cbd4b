/*
 * Puts the audit log into the application: one shell route that builds the AuditScreen, and two
 * ways to reach it, an entry in the company menu and a tab in the accounting group. Both lead to
 * routes::audit, and both depend on the accounting module.
 */
#include "features/audit/audit_module.h"

#include "features/audit/audit_texts.h"
#include "features/audit/presentation/audit_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addAuditModule(ModuleRegistry& app) {
  constexpr AppIcon history{0xe889};
  app.addShellRoute(routeOf(
      routes::audit, [](const PageContext& page) { return new AuditScreen(page.container, page.router); },
      {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 120,
                    .icon = history,
                    .label = audit_texts::auditLog,
                    .route = routes::audit,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  // The path here repeats the text in routes::audit, so a change to one must be made to the other.
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 180,
                         .icon = history,
                         .label = audit_texts::auditLogTab,
                         .path = QStringLiteral("/auditimi"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::audit)});
}

}  // namespace vt
