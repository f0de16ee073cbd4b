#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName declarations{"declarations", "/deklarimet"};
}  // namespace routes

// The office's tax declarations.
void addDeclarationsModule(ModuleRegistry& app);

}  // namespace vt
