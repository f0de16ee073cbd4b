/*
 * Registers the four pages for visitors and the sign-out action with the application. Each route
 * pairs a name with a factory that builds its screen from the page context, and its options state
 * which session it needs.
 */
#include "features/auth/auth_module.h"

#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/forgot_password_screen.h"
#include "features/auth/presentation/new_password_screen.h"
#include "features/auth/presentation/sign_in_screen.h"
#include "features/auth/presentation/sign_up_screen.h"
#include "navigation/module_registry.h"
#include "platform/state/state.h"

namespace vt {

void addAuthModule(ModuleRegistry& app) {
  // Shared by the three pages meant for people who are signed out; the new-password page needs a
  // recovery session instead.
  const RouteOptions visitors{.needs = {.signedOut = true}};
  app.addOutsideRoute(routeOf(
      routes::signIn,
      [](const PageContext& page) {
        return new SignInScreen(page.container, page.router, page.match.query(QStringLiteral("email")));
      },
      visitors));
  app.addOutsideRoute(routeOf(
      routes::forgotPassword,
      [](const PageContext& page) {
        return new ForgotPasswordScreen(page.container, page.router, page.match.query(QStringLiteral("email")));
      },
      visitors));
  app.addOutsideRoute(routeOf(
      routes::newPassword, [](const PageContext& page) { return new NewPasswordScreen(page.container, page.router); },
      {.needs = {.recovery = true}}));
  // With an address the page opens at its code step.
  app.addOutsideRoute(routeOf(
      routes::signUp,
      [](const PageContext& page) {
        return new SignUpScreen(page.container, page.router, page.match.query(QStringLiteral("verify")));
      },
      visitors));

  // The shell receives a function, so it can sign out without including the authentication
  // controller.
  app.shellParts().signOut = [](ProviderContainer& container) { container.notifier(authControllerProvider).signOut(); };
}

}  // namespace vt
