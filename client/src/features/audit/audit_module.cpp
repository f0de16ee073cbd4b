#include "features/audit/audit_module.h"

#include "features/audit/audit_texts.h"
#include "features/companies/workspace_menus.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {

void addAuditModule(ModuleRegistry& app) {
  constexpr AppIcon history{0xe889};
  app.addShellRoute(routeOf(routes::audit, pendingScreen(QStringLiteral("AuditScreen")), {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 120,
                    .icon = history,
                    .label = audit_texts::auditLog,
                    .route = routes::audit,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 180,
                         .icon = history,
                         .label = audit_texts::auditLogTab,
                         .path = QStringLiteral("/auditimi"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::audit)});
}

}  // namespace vt
