#pragma once

#include "features/companies/domain/company_module.h"

namespace vt {

// The name of a module in the active language; every place that names a
// module to the user goes through it.
inline QString moduleTitle(const AppL10n& l10n, CompanyModule module) { return title(module, l10n); }

}  // namespace vt
