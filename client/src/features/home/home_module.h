#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName client{"client", "/klienti"};
}  // namespace routes

// A company's dashboard.
void addHomeModule(ModuleRegistry& app);

}  // namespace vt
