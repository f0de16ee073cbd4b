#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName deadlines{"deadlines", "/deadlines"};
}  // namespace routes

// The tax calendar's deadlines and the deadline bell's count.
void addDeadlinesModule(ModuleRegistry& app);

}  // namespace vt
