/*
 * Takes the firm from the watched user, so a change of user reaches the provider being built.
 */
#include "features/auth/domain/firm_scope.h"

namespace vt {

std::optional<QString> watchFirmId(Ref& ref) {
  const std::optional<AppUser> user = ref.watch(currentUserProvider);
  if (!user) return std::nullopt;
  return user->teamId;
}

}  // namespace vt
