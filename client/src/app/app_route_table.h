#pragma once

#include "navigation/route_table.h"

namespace vt {

// The program's routes: the pages outside the shell, the staff console and
// the signed-in pages framed by the shell, and the not-found page.
RouteTable appRouteTable();

}  // namespace vt
