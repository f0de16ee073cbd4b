#pragma once

#include <QString>
#include <exception>

#include "platform/l10n/app_l10n.h"

namespace vt {

// The text a screen shows for the failure of an authentication command, in
// the language of `l10n`: fixed per AuthFailure; the service's own message
// for an unknown failure that has one; the generic text for anything else.
QString authErrorMessage(const AppL10n& l10n, const std::exception_ptr& error);

}  // namespace vt
