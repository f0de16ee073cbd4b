#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName assets{"assets", "/assets"};
inline constexpr RouteName officeDepreciation{"officeDepreciation", "/zhvleresimi"};
}  // namespace routes

// Fixed assets and their depreciation.
void addAssetsModule(ModuleRegistry& app);

}  // namespace vt
