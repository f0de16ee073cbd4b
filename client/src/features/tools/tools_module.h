#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName photoToExcel{"photoToExcel", "/foto-ne-excel"};
inline constexpr RouteName importHub{"importHub", "/importo"};
inline constexpr RouteName report{"report", "/raporto"};
}  // namespace routes

// Tools: spreadsheet import, photos to a spreadsheet and the problem report.
void addToolsModule(ModuleRegistry& app);

}  // namespace vt
