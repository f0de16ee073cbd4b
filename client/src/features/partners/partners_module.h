#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName partners{"partners", "/partners"};
}  // namespace routes

// Customers and suppliers.
void addPartnersModule(ModuleRegistry& app);

}  // namespace vt
