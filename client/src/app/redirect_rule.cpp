#include "app/redirect_rule.h"

#include "navigation/app_routes.h"

namespace vt {

namespace {

bool isAuthenticationPage(const QString& location) {
  return location == QLatin1String(route_paths::signIn) || location == QLatin1String(route_paths::signUp) ||
         location == QLatin1String(route_paths::forgotPassword);
}

bool isLinkFromOutside(const QString& location) {
  return location.startsWith(QLatin1String(route_paths::capturePrefix)) ||
         location.startsWith(QLatin1String(route_paths::invitationPrefix));
}

}  // namespace

bool ownerCannotOpen(const QString& location) {
  if (location == path(AppRoute::home) || location == QLatin1String(route_paths::welcome)) return true;
  for (AppRoute route : {AppRoute::officeBoard, AppRoute::declarations, AppRoute::books, AppRoute::analysis,
                         AppRoute::photoToExcel, AppRoute::importHub, AppRoute::companies, AppRoute::report}) {
    if (location.startsWith(path(route))) return true;
  }
  return false;
}

RedirectOutcome redirectRule(const RedirectInput& in) {
  const QString& location = in.location;
  const auto stay = [&in] { return RedirectOutcome{std::nullopt, in.staffSent}; };
  const auto goTo = [&in](const QString& target, bool staffSent) { return RedirectOutcome{target, staffSent}; };
  const QString home = path(AppRoute::home);
  const QString clientHome = path(AppRoute::client);
  const QString welcome = QLatin1String(route_paths::welcome);
  const QString applicationPending = QLatin1String(route_paths::applicationPending);
  const QString newPassword = QLatin1String(route_paths::newPassword);

  if (in.authLoading) return stay();
  if (isLinkFromOutside(location)) return stay();
  if (!in.user) {
    if (isAuthenticationPage(location)) return {std::nullopt, false};
    return goTo(QLatin1String(route_paths::signIn), false);
  }
  if (in.recovering) return location == newPassword ? stay() : goTo(newPassword, in.staffSent);
  if (location == newPassword) return goTo(home, in.staffSent);
  if (in.staffLoading) return stay();

  const bool owner = in.user->isOwner();
  if (isAuthenticationPage(location)) {
    if (owner) return goTo(clientHome, in.staffSent);
    return goTo(in.freshSignUp ? welcome : home, in.staffSent);
  }

  const bool staff = in.isStaff.value_or(false);
  const bool needsCompany = in.applyMode && !staff && !owner && in.companyCount && *in.companyCount == 0;
  if (!needsCompany && owner && ownerCannotOpen(location)) return goTo(clientHome, in.staffSent);
  if (!needsCompany && !owner && !in.firmIsOffice.value_or(true) && location != home && ownerCannotOpen(location))
    return goTo(home, in.staffSent);

  if (needsCompany) {
    if (location == welcome || location == applicationPending || location == path(AppRoute::install)) {
      const bool pending = in.applications && in.applications->anyPending;
      if (location == welcome && pending) return goTo(applicationPending, in.staffSent);
      return stay();
    }
    if (!in.applications) return stay();
    return goTo(in.applications->count == 0 ? welcome : applicationPending, in.staffSent);
  }

  const QString staffConsole = path(AppRoute::staffConsole);
  if (staff && (location == welcome || location == applicationPending)) return goTo(staffConsole, true);
  if (staff && location == home && !in.staffSent) return goTo(staffConsole, true);
  if (location == applicationPending && in.companyCount) return goTo(home, in.staffSent);
  return stay();
}

}  // namespace vt
