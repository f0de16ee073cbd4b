#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName rentACar{"rentACar", "/rent-a-car"};
}  // namespace routes

// The rent-a-car desk.
void addRentacarModule(ModuleRegistry& app);

}  // namespace vt
