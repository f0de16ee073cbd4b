#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName clientFiscal{"clientFiscal", "/klientet/:companyId/fiskalizimi"};
inline constexpr RouteName companyFiscal{"companyFiscal", "fiscal"};
}  // namespace routes

// Fiscalisation: a company's fiscal devices and the staff's review of fiscalisation requests.
void addFiscalModule(ModuleRegistry& app);

}  // namespace vt
