#pragma once

#include "navigation/route_name.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName sales{"sales", "/sales"};
inline constexpr RouteName saleNew{"saleNew", "new"};
inline constexpr RouteName saleDetail{"saleDetail", ":invoiceId"};
inline constexpr RouteName purchases{"purchases", "/purchases"};
inline constexpr RouteName purchaseNew{"purchaseNew", "new"};
inline constexpr RouteName purchaseDetail{"purchaseDetail", ":invoiceId"};
}  // namespace routes

// Sales and purchase invoices: lists, editors and details.
void addInvoicesModule(ModuleRegistry& app);

}  // namespace vt
