#include "features/onboarding/onboarding_module.h"

#include "features/companies/workspace_menus.h"
#include "features/onboarding/onboarding_texts.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {

void addOnboardingModule(ModuleRegistry& app) {
  app.addOutsideRoute(routeOf(routes::welcome, pendingScreen(QStringLiteral("WelcomeScreen")),
                              {.needs = {.officeOnly = true, .beforeFirstCompany = true}}));
  app.addOutsideRoute(routeOf(routes::applicationPending, pendingScreen(QStringLiteral("ApplicationPendingScreen")),
                              {.needs = {.beforeFirstCompany = true}}));
  app.addOutsideRoute(routeOf(
      routes::invitation,
      pendingScreen(QStringLiteral("InvitationScreen"),
                    [](const PageContext& page) {
                      return ScreenArguments{{QStringLiteral("token"), page.match.param(QStringLiteral("token"))}};
                    }),
      {.needs = {.anybody = true, .below = true}}));

  app.add(StaffConsoleTab{.order = 10,
                          .title = onboarding_texts::companyApplications,
                          .build = pendingScreen(QStringLiteral("ApplicationsAdminTab"))});
}

}  // namespace vt
