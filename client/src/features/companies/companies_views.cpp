/*
 * Builds the applications card behind a plain QWidget pointer and forwards to the new-client
 * wizard, so callers need neither of the two presentation headers.
 */
#include "features/companies/companies_views.h"

#include "features/companies/presentation/applications_card.h"
#include "features/companies/presentation/new_client_wizard.h"

namespace vt {

QWidget* newApplicationsCard(ProviderContainer& container, QWidget* parent) {
  return new ApplicationsCard(container, parent);
}

Future<void> openNewClientWizard(QWidget* context, ProviderContainer& container, AppRouter& router) {
  return showNewClientWizard(context, container, router);
}

}  // namespace vt
