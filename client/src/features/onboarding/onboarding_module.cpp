/*
 * Registers the onboarding pages, a tab of the staff console and its menu entry with the module
 * registry. Nothing is built at this point: the registry keeps builder functions, and each makes
 * its page or tab from the PageContext it is called with.
 */
#include "features/onboarding/onboarding_module.h"

#include "features/onboarding/onboarding_texts.h"
#include "features/onboarding/presentation/application_pending_screen.h"
#include "features/onboarding/presentation/applications_admin_tab.h"
#include "features/onboarding/presentation/invitation_screen.h"
#include "features/onboarding/presentation/staff_console_screen.h"
#include "features/onboarding/presentation/welcome_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

constexpr AppIcon kAdminPanel{0xef3d};

void addRoutes(ModuleRegistry& app) {
  app.addOutsideRoute(routeOf(
      routes::welcome, [](const PageContext& page) { return new WelcomeScreen(page.container, page.router); },
      {.needs = {.officeOnly = true, .beforeFirstCompany = true}}));
  app.addOutsideRoute(routeOf(
      routes::applicationPending,
      [](const PageContext& page) { return new ApplicationPendingScreen(page.container, page.router); },
      {.needs = {.beforeFirstCompany = true}}));
  // The parameter name has to match the ":token" segment of routes::invitation, because the screen
  // gets its token from the matched path.
  app.addOutsideRoute(routeOf(
      routes::invitation,
      [](const PageContext& page) {
        return new InvitationScreen(page.container, page.router, page.match.param(QStringLiteral("token")));
      },
      {.needs = {.anybody = true, .below = true}}));
  // The review of applications is registered as a tab rather than built into the console, which
  // takes its tabs from the registry's list.
  app.add(StaffConsoleTab{.order = 10, .title = onboarding_texts::applicationsTab, .build = [](const PageContext& page) {
                            return new ApplicationsAdminTab(page.container);
                          }});
  // The handle to the tab list is captured at registration, but dereferenced only when a console
  // page is built.
  app.addShellRoute(routeOf(routes::staffConsole, [tabs = app.list<StaffConsoleTab>()](const PageContext& page) {
    return new StaffConsoleScreen(page, *tabs);
  }));
}

// The entry leads to the console route added in addRoutes() and is shown only when the menu
// context reports a staff member.
void addMenus(ModuleRegistry& app) {
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 10,
                    .icon = kAdminPanel,
                    .label = onboarding_texts::administration,
                    .route = routes::staffConsole,
                    .shown = [](const MenuContext& context) { return context.isStaff; }});
}

}  // namespace

void addOnboardingModule(ModuleRegistry& app) {
  addRoutes(app);
  addMenus(app);
}

}  // namespace vt
