#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName capture{"capture", "/capture/:token"};
inline constexpr RouteName install{"install", "/instalo"};
inline constexpr RouteName settings{"settings", "/settings"};
}  // namespace routes

// The settings page, the installation page and the phone capture link.
void addSettingsModule(ModuleRegistry& app);

}  // namespace vt
