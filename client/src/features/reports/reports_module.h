#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName analysis{"analysis", "/analiza"};
inline constexpr RouteName cards{"cards", "/kartelat"};
inline constexpr RouteName officeStatements{"officeStatements", "/pasqyrat-financiare"};
inline constexpr RouteName reports{"reports", "/reports"};
}  // namespace routes

// Financial reports: statements, cards and the office's profit and loss analysis.
void addReportsModule(ModuleRegistry& app);

}  // namespace vt
