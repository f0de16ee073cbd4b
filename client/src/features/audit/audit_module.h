#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName audit{"audit", "/auditimi"};
}  // namespace routes

// The audit log of the books.
void addAuditModule(ModuleRegistry& app);

}  // namespace vt
