#pragma once

#include "platform/async/future.h"

class QWidget;

namespace vt {

class ProviderContainer;

// Shows the new-declaration dialog over `context`, always on WM; completes
// when it closes. A run prepares one form and period for the chosen clients.
Future<void> showNewDeclarationDialog(QWidget* context, ProviderContainer& container);

}  // namespace vt
