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
  staffConsole,
};

// Every value, in declaration order.
inline constexpr std::array<AppRoute, 41> kAppRoutes = {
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
  AppRoute::staffConsole,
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

// Whether a location (a path without query) is one of a client's pages,
// which the client frame shows: it starts with the path of a client route,
// its "/:companyId" segment taken out.
bool isClientLocation(const QString& location);

// The pages outside the shell that nothing navigates to by name.
namespace route_paths {
inline constexpr char signIn[] = "/sign-in";
inline constexpr char forgotPassword[] = "/harrova";
inline constexpr char newPassword[] = "/fjalekalimi";
inline constexpr char signUp[] = "/sign-up";
inline constexpr char welcome[] = "/welcome";
inline constexpr char applicationPending[] = "/aplikimi";
inline constexpr char invitationPrefix[] = "/ftesa/";
inline constexpr char capturePrefix[] = "/capture/";
}  // namespace route_paths

}  // namespace vt
