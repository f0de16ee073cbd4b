#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName items{"items", "/items"};
}  // namespace routes

// Items, services and their price lists.
void addItemsModule(ModuleRegistry& app);

}  // namespace vt
