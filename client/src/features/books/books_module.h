#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName books{"books", "/librat-atk"};
}  // namespace routes

// The tax office's purchase and sales books of the office's clients.
void addBooksModule(ModuleRegistry& app);

}  // namespace vt
