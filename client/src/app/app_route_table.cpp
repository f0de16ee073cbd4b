/*
 * Joins the modules' routes to the shell, wrapped in the demo bar, and the not-found page; the
 * shell's factory holds the registry, keeping it alive.
 */
#include "app/app_route_table.h"

#include "app/app_modules.h"
#include "navigation/not_found_screen.h"
#include "shell/app_shell.h"
#include "shell/demo_banner.h"

namespace vt {

RouteTable appRouteTable() {
  const std::shared_ptr<const ModuleRegistry> modules = appModules();
  return modules->routeTable(
      [modules](ProviderContainer& container, AppRouter& router) {
        return new DemoBar(container, new AppShell(container, router, modules));
      },
      [](const PageContext& page) { return new NotFoundScreen(page.container, page.router); });
}

}  // namespace vt
