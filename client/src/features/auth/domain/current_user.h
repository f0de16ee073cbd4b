#pragma once

#include <optional>

#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "features/auth/domain/app_user.h"

namespace vt {

// The user stream of the auth repository: loading until its first value.
extern const StreamProvider<std::optional<AppUser>> authStateChangesProvider;

// The signed-in user, or none (also while the stream has given nothing yet,
// or failed before its first value); the one source of the user for every
// feature.
extern const Provider<std::optional<AppUser>> currentUserProvider;

}  // namespace vt
