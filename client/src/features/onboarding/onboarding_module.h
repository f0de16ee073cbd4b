#pragma once

#include "navigation/route_name.h"

namespace vt {

namespace routes {
inline constexpr RouteName welcome{"welcome", "/welcome"};
inline constexpr RouteName applicationPending{"applicationPending", "/aplikimi"};
inline constexpr RouteName invitation{"invitation", "/ftesa/:token"};
}  // namespace routes

// The way to a first company: the welcome and application pages and the
// invitation link. The pages build on the companies' commands, so the
// companies module mounts them, with the staff's review of applications.

}  // namespace vt
