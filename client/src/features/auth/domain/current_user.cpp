#include "features/auth/domain/current_user.h"

namespace vt {

const Provider<std::optional<AppUser>> currentUserProvider([](Ref&) -> std::optional<AppUser> { return std::nullopt; },
                                                           {.name = "currentUserProvider", .keepAlive = true});

}  // namespace vt
