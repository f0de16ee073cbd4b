#pragma once

#include <optional>

#include "features/auth/domain/app_user.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The user stream of the auth repository: loading until its first value.
extern const StreamProvider<std::optional<AppUser>> authStateChangesProvider;

// The signed-in user, or none (also while the stream has given nothing yet,
// or failed before its first value); the one source of the user for every
// feature.
extern const Provider<std::optional<AppUser>> currentUserProvider;

}  // namespace vt
