/*
 * Gathers what the redirect rule needs from the providers into one plain RedirectInput, and
 * reports when the sources change. readRedirectInput takes a snapshot and subscribes to nothing;
 * listenToRedirectSources does the subscribing and passes on no values, so its callback has to
 * cause a fresh read.
 */
#include "app/redirect_inputs.h"

#include "features/auth/data/auth_repository.h"
#include "features/auth/data/staff_flag.h"
#include "features/auth/domain/current_user.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/state/state.h"

namespace vt {

namespace {

template <class P>
void listenTo(Ref& ref, const P& provider, const std::function<void()>& changed) {
  // An error counts as a change just like a value does. The lambdas copy `changed`, since the
  // caller's function object may be a temporary that is gone after the call.
  ref.listen(
      provider, [changed](const auto*, const auto&) { changed(); },
      [changed](const std::exception_ptr&) { changed(); });
}

template <class T>
std::optional<T> valueOf(const AsyncValue<T>& state) {
  if (const T* value = state.valueOrNull()) return *value;
  return std::nullopt;
}

}  // namespace

RedirectInput readRedirectInput(ProviderContainer& container, const RouteTable& routes, const QString& location,
                                bool staffSent) {
  RedirectInput input;
  input.location = location;
  input.needs = routes.needsAt(location);
  input.staffSent = staffSent;
  const AsyncValue<std::optional<AppUser>>& auth = container.read(authStateChangesProvider);
  // A reload that still has the previous value does not count as loading here, unlike staffLoading
  // below.
  input.authLoading = auth.isLoading() && !auth.hasValue();
  // Two layers: a null pointer means no state is known, while a pointer to an empty optional means
  // signed out. Both leave input.user empty, and authLoading covers the wait for a first value.
  if (const auto* user = auth.valueOrNull()) input.user = *user;
  input.recovering = input.user && container.read(authRepositoryProvider)->isRecovering();
  input.freshSignUp = container.read(freshSignUpProvider);
  const AsyncValue<bool>& staff = container.read(isStaffProvider);
  input.staffLoading = staff.isLoading();
  input.isStaff = valueOf(staff);
  // Without a list the count stays none, which the rule treats differently from 0: only a known 0
  // can mean that the user needs a company.
  if (const auto* companies = container.read(companiesStreamProvider).valueOrNull())
    input.companyCount = int(companies->size());
  if (const auto* applications = container.read(myApplicationsProvider).valueOrNull()) {
    ApplicationsSeen seen{.count = int(applications->size())};
    // Three applications of which one is pending give count 3 and anyPending true; an empty list
    // gives 0 and false, not none.
    for (const CompanyApplication& each : *applications) seen.anyPending = seen.anyPending || each.isPending();
    input.applications = seen;
  }
  input.applyMode = container.read(applyModeProvider);
  input.firmIsOffice = valueOf(container.read(firmIsOfficeProvider));
  return input;
}

void listenToRedirectSources(Ref& ref, const std::function<void()>& changed) {
  listenTo(ref, authStateChangesProvider, changed);
  listenTo(ref, companiesStreamProvider, changed);
  listenTo(ref, myApplicationsProvider, changed);
  listenTo(ref, isStaffProvider, changed);
  listenTo(ref, applyModeProvider, changed);
  listenTo(ref, firmIsOfficeProvider, changed);
  listenTo(ref, officeCompanyIdProvider, changed);
  // The first call comes after all the listeners are in place.
  changed();
}

}  // namespace vt
