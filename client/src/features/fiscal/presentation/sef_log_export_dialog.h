#pragma once

#include <QString>

#include "features/fiscal/domain/fiscal_device.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// Asks for a period and saves the company's SEF log of it: one PDF, or a CSV
// of the coupons and, when the till's configuration changed, a second CSV
// ending in "-arka". Completes when the dialog has closed.
Future<void> showSefLogExportDialog(QWidget* context, ProviderContainer& container, QString companyId,
                                    QString companyName, FiscalDevice device);

}  // namespace vt
