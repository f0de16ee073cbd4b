#pragma once

#include <optional>

#include "core/state/provider.h"
#include "features/auth/domain/app_user.h"

namespace vt {

// The signed-in user, or none; the one source of the user for every feature.
extern const Provider<std::optional<AppUser>> currentUserProvider;

}  // namespace vt
