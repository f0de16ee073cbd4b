#pragma once

#include <memory>

#include "platform/l10n/app_l10n.h"
#include "platform/state/provider.h"

namespace vt {

// The texts of the active language. A stored language the program does not
// speak falls back to Albanian, the first supported language.
extern const Provider<std::shared_ptr<const AppL10n>> appL10nProvider;

}  // namespace vt
