#pragma once

#include <optional>

#include "features/companies/data/companies_controller.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// The import of an office's client list: the template and file choice, the
// preview, then the rows written one at a time under a progress dialog that
// can stop between rows. What the rows written did, or none when the user
// cancelled before writing or the company list could not be read.
Future<std::optional<CompanyImportResult>> showCompanyImport(QWidget* context, ProviderContainer& container);

}  // namespace vt
