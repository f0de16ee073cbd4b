#pragma once

#include "navigation/route_name.h"
#include "navigation/route_table.h"
#include "platform/l10n/inline_text.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName home{"home", "/"};
inline constexpr RouteName myBusiness{"myBusiness", "/biznesi-im"};
inline constexpr RouteName companies{"companies", "/companies"};
inline constexpr RouteName companyNew{"companyNew", "new"};
inline constexpr RouteName companyEdit{"companyEdit", ":companyId"};
}  // namespace routes

// The companies: the office's home, the companies' list and editor, the
// owner's business page.
void addCompaniesModule(ModuleRegistry& app);

}  // namespace vt
