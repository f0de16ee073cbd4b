#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName welcome{"welcome", "/welcome"};
inline constexpr RouteName applicationPending{"applicationPending", "/aplikimi"};
inline constexpr RouteName invitation{"invitation", "/ftesa/:token"};
}  // namespace routes

// The way to a first company: the welcome and application pages, the invitation link and the staff's review of
// applications.
void addOnboardingModule(ModuleRegistry& app);

}  // namespace vt
