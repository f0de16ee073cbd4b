#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName officeBoard{"officeBoard", "/zyra"};
}  // namespace routes

// The office's board of all its clients.
void addFirmModule(ModuleRegistry& app);

}  // namespace vt
