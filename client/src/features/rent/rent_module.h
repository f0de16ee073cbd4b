#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName rent{"rent", "/rent"};
}  // namespace routes

// The rent a company pays and its withholding tax.
void addRentModule(ModuleRegistry& app);

}  // namespace vt
