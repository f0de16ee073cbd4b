#pragma once

#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

class AppRouter;

// The companies' views other features' pages show: the company applications
// card and the new-client wizard.
QWidget* newApplicationsCard(ProviderContainer& container, QWidget* parent = nullptr);
Future<void> openNewClientWizard(QWidget* context, ProviderContainer& container, AppRouter& router);

}  // namespace vt
