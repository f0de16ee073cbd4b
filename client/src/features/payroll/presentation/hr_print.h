#pragma once

#include <QString>

#include "features/payroll/domain/hr_document.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// Hands an HR document to the system's print dialog as the job `fileName`
// (also the file a print to PDF proposes); on confirmation its sheets are
// painted for the printer by the same painter as its PDF. A document that
// cannot be painted is said so.
Future<void> printHrDocument(QWidget* context, ProviderContainer& container, QString fileName, HrDocument document);

}  // namespace vt
