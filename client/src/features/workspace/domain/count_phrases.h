#pragma once

#include <QString>

#include "platform/l10n/app_l10n.h"

namespace vt {

// The count lines of a client's declaration presets in the active language:
// zero has its own words, then the one and other forms by the language's
// plural rule (in Serbian 21, 31… read as one, 11 does not).
QString employeesOnFile(const AppL10n& l10n, int count);
QString rentContractsOnFile(const AppL10n& l10n, int count);

}  // namespace vt
