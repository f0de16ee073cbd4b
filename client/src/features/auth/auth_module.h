#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName signIn{"signIn", "/sign-in"};
inline constexpr RouteName forgotPassword{"forgotPassword", "/harrova"};
inline constexpr RouteName newPassword{"newPassword", "/fjalekalimi"};
inline constexpr RouteName signUp{"signUp", "/sign-up"};
}  // namespace routes

// Signing in: the visitor's pages and the sign-out.
void addAuthModule(ModuleRegistry& app);

}  // namespace vt
