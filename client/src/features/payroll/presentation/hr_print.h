#pragma once

#include <QString>

#include "features/payroll/domain/hr_document.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// Makes the document's PDF and saves it under `fileName` (".pdf" added when
// missing) for the user to print; a PDF that cannot be made is said so.
Future<void> printHrDocument(QWidget* context, ProviderContainer& container, QString fileName, HrDocument document);

}  // namespace vt
