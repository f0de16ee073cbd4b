#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName items{"items", "/items"};
// The batches of a pharmacy that expire soon, until the dashboard shows them.
inline constexpr RouteName expiryWatch{"expiryWatch", "/skadimet"};
}  // namespace routes

// Items, services and their price lists.
void addItemsModule(ModuleRegistry& app);

}  // namespace vt
