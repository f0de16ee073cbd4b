#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName welcome{"welcome", "/welcome"};
inline constexpr RouteName applicationPending{"applicationPending", "/aplikimi"};
inline constexpr RouteName invitation{"invitation", "/ftesa/:token"};
inline constexpr RouteName staffConsole{"staffConsole", "/administrimi"};
}  // namespace routes

// The way to a first company: the welcome and application pages, the
// invitation link, and the staff console with its review of applications.
// The pages run the companies' commands.
void addOnboardingModule(ModuleRegistry& app);

}  // namespace vt
