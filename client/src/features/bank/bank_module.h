#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName bank{"bank", "/bank"};
}  // namespace routes

// Bank and cash.
void addBankModule(ModuleRegistry& app);

}  // namespace vt
