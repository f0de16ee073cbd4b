#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName vat{"vat", "/vat"};
}  // namespace routes

// The VAT return.
void addVatModule(ModuleRegistry& app);

}  // namespace vt
