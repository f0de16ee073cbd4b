#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName payroll{"payroll", "/payroll"};
}  // namespace routes

// Employees and their pay.
void addPayrollModule(ModuleRegistry& app);

}  // namespace vt
