/*
 * Carries the repository's user stream into provider state and flattens it to a plain user or
 * none.
 */
#include "features/auth/domain/current_user.h"

#include "features/auth/data/auth_repository.h"

namespace vt {

const StreamProvider<std::optional<AppUser>> authStateChangesProvider(
    [](Ref& ref) { return ref.watch(authRepositoryProvider)->authStateChanges(); },
    {.name = "authStateChangesProvider", .keepAlive = true});

const Provider<std::optional<AppUser>> currentUserProvider(
    [](Ref& ref) -> std::optional<AppUser> {
      // A null pointer means that no value has come; a value holding none means that nobody is
      // signed in.
      const auto* latest = ref.watch(authStateChangesProvider).valueOrNull();
      return latest ? *latest : std::nullopt;
    },
    {.name = "currentUserProvider", .keepAlive = true});

}  // namespace vt
