#pragma once

#include <QString>
#include <array>

namespace vt {

// The named routes that menus, the redirect rule and screens navigate to.
enum class AppRoute {
  home,
  officeBoard,
  client,
  declarations,
  books,
  analysis,
  photoToExcel,
  importHub,
  report,
  sales,
  saleNew,
  saleDetail,
  purchases,
  purchaseNew,
  purchaseDetail,
  bank,
  partners,
  items,
  payroll,
  assets,
  rent,
  rentACar,
  ledger,
  audit,
  cards,
  vat,
  officeStatements,
  officeDepreciation,
  reports,
  deadlines,
  clientPage,
  clientBooks,
  clientSettings,
  clientFiscal,
  clientDocuments,
  clientOperations,
  clientAccountMapping,
  companies,
  settings,
  install,
};

// Every value, in declaration order.
inline constexpr std::array<AppRoute, 40> kAppRoutes = {
  AppRoute::home,
  AppRoute::officeBoard,
  AppRoute::client,
  AppRoute::declarations,
  AppRoute::books,
  AppRoute::analysis,
  AppRoute::photoToExcel,
  AppRoute::importHub,
  AppRoute::report,
  AppRoute::sales,
  AppRoute::saleNew,
  AppRoute::saleDetail,
  AppRoute::purchases,
  AppRoute::purchaseNew,
  AppRoute::purchaseDetail,
  AppRoute::bank,
  AppRoute::partners,
  AppRoute::items,
  AppRoute::payroll,
  AppRoute::assets,
  AppRoute::rent,
  AppRoute::rentACar,
  AppRoute::ledger,
  AppRoute::audit,
  AppRoute::cards,
  AppRoute::vat,
  AppRoute::officeStatements,
  AppRoute::officeDepreciation,
  AppRoute::reports,
  AppRoute::deadlines,
  AppRoute::clientPage,
  AppRoute::clientBooks,
  AppRoute::clientSettings,
  AppRoute::clientFiscal,
  AppRoute::clientDocuments,
  AppRoute::clientOperations,
  AppRoute::clientAccountMapping,
  AppRoute::companies,
  AppRoute::settings,
  AppRoute::install,
};

// The route's name, the value's own name ("officeBoard"); routes are
// navigated to by it.
QString name(AppRoute route);

// The route's path. saleNew, saleDetail, purchaseNew and purchaseDetail are
// relative to their parent ("/sales" or "/purchases"); the client pages carry
// their full template with ":companyId".
QString path(AppRoute route);

// "AppRoute." followed by the name.
QString toString(AppRoute route);

}  // namespace vt
