#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName clientDocuments{"clientDocuments", "/klientet/:companyId/dokumentet"};
}  // namespace routes

// A company's document store.
void addDocumentsModule(ModuleRegistry& app);

}  // namespace vt
