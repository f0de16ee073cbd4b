#include "features/home/home_module.h"

#include "features/home/home_texts.h"
#include "features/home/presentation/dashboard_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

constexpr AppIcon kSpaceDashboard{0xe66b};

}  // namespace

void addHomeModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(
      routes::client, [](const PageContext& page) { return new DashboardScreen(page.container, page.router); },
      {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::company,
                    .order = 10,
                    .icon = kSpaceDashboard,
                    .label = home_texts::dashboard,
                    .route = routes::client,
                    .inBottomBar = true});
  // A company that keeps its books here has the dashboard as its overview.
  app.add(ClientTabEntry{.group = ClientTabGroup::general,
                         .order = 10,
                         .icon = kSpaceDashboard,
                         .label = home_texts::overview,
                         .path = QStringLiteral("/klienti"),
                         .target = toRoute(routes::client),
                         .shown = [](const Company& company) { return company.has(CompanyModule::accounting); }});
}

}  // namespace vt
