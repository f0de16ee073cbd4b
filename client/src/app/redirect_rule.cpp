/*
 * Decides from the snapshot alone, without touching a provider, and returns a target or none
 * together with the staff-sent flag for the next run. The checks run from top to bottom and the
 * first that applies ends the rule, so their order matters: everything below the signed-out check
 * relies on in.user being set.
 */
#include "app/redirect_rule.h"

#include "features/auth/auth_module.h"
#include "features/companies/companies_module.h"
#include "features/home/home_module.h"
#include "features/onboarding/onboarding_module.h"

namespace vt {

RedirectOutcome redirectRule(const RedirectInput& in) {
  const QString& location = in.location;
  const RouteNeeds& needs = in.needs;
  const auto stay = [&in] { return RedirectOutcome{std::nullopt, in.staffSent}; };
  const auto goTo = [&in](const QString& target, bool staffSent) { return RedirectOutcome{target, staffSent}; };
  const QString home = routes::home.pathText();
  const QString clientHome = routes::client.pathText();
  const QString welcome = routes::welcome.pathText();
  const QString applicationPending = routes::applicationPending.pathText();
  const QString newPassword = routes::newPassword.pathText();

  if (in.authLoading) return stay();
  if (needs.anybody) return stay();
  if (!in.user) {
    // Signing out clears the flag, so the next staff user is sent to the console again.
    if (needs.signedOut) return {std::nullopt, false};
    return goTo(routes::signIn.pathText(), false);
  }
  // Stands before the other signed-in checks, so a recovering user is held on the recovery page
  // whatever his role.
  if (in.recovering) return needs.recovery ? stay() : goTo(newPassword, in.staffSent);
  if (needs.recovery) return goTo(home, in.staffSent);
  if (in.staffLoading) return stay();

  const bool owner = in.user->isOwner();
  if (needs.signedOut) {
    if (owner) return goTo(clientHome, in.staffSent);
    return goTo(in.freshSignUp ? welcome : home, in.staffSent);
  }

  const bool staff = in.isStaff.value_or(false);
  // With applyMode on, a plain user with a count of 0 needs a company; with a count of none he
  // does not, so nobody is sent off before the list is known.
  const bool needsCompany = in.applyMode && !staff && !owner && in.companyCount && *in.companyCount == 0;
  if (!needsCompany && owner && needs.officeOnly) return goTo(clientHome, in.staffSent);
  // An unknown office flag counts as an office, so the user stays until it is known to be false.
  // The test against home keeps home from redirecting to itself.
  if (!needsCompany && !owner && !in.firmIsOffice.value_or(true) && location != home && needs.officeOnly)
    return goTo(home, in.staffSent);

  if (needsCompany) {
    if (needs.beforeFirstCompany) {
      const bool pending = in.applications && in.applications->anyPending;
      if (location == welcome && pending) return goTo(applicationPending, in.staffSent);
      return stay();
    }
    if (!in.applications) return stay();
    // No applications lead to welcome; two that are both decided still lead to applicationPending.
    return goTo(in.applications->count == 0 ? welcome : applicationPending, in.staffSent);
  }

  const QString staffConsole = routes::staffConsole.pathText();
  if (staff && (location == welcome || location == applicationPending)) return goTo(staffConsole, true);
  // Only the first visit to home leads to the console; the flag then lets staff open home.
  if (staff && location == home && !in.staffSent) return goTo(staffConsole, true);
  if (location == applicationPending && in.companyCount) return goTo(home, in.staffSent);
  return stay();
}

}  // namespace vt
