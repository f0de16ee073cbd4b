#pragma once

#include <QString>

#include "features/payroll/domain/hr_document.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// Hands an HR document to the platform's print dialog under `fileName`.
Future<void> printHrDocument(QWidget* context, ProviderContainer& container, QString fileName, HrDocument document);

}  // namespace vt
