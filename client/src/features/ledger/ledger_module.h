#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName ledger{"ledger", "/ledger"};
inline constexpr RouteName clientOperations{"clientOperations", "/klientet/:companyId/veprimet"};
inline constexpr RouteName clientAccountMapping{"clientAccountMapping", "/klientet/:companyId/kontimi"};
}  // namespace routes

// The ledger, the accounting operations and the account mapping.
void addLedgerModule(ModuleRegistry& app);

}  // namespace vt
