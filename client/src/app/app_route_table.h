#pragma once

#include "navigation/route_table.h"

namespace vt {

// The program's routes: those of every module (appModules), the shell
// around the signed-in pages, and the not-found page.
RouteTable appRouteTable();

}  // namespace vt
