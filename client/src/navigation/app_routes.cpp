/*
 * Turns each AppRoute value into the fixed texts that navigation works with: a name to look a
 * route up by, and a path or path template. Both lookups are switches without state.
 * isClientLocation() builds on path(): it takes the templates of a chosen set of routes, drops the
 * company segment and compares the rest with the start of a location, so a path changed here can
 * also change which locations count as a client's pages.
 */
#include "navigation/app_routes.h"

namespace vt {

// The names are lookup keys and differ from one another. With no default case, a compiler that
// checks enum switches can point out a value added to AppRoute but not here.
QString name(AppRoute route) {
  switch (route) {
    case AppRoute::home:
      return QStringLiteral("home");
    case AppRoute::officeBoard:
      return QStringLiteral("officeBoard");
    case AppRoute::client:
      return QStringLiteral("client");
    case AppRoute::declarations:
      return QStringLiteral("declarations");
    case AppRoute::books:
      return QStringLiteral("books");
    case AppRoute::analysis:
      return QStringLiteral("analysis");
    case AppRoute::photoToExcel:
      return QStringLiteral("photoToExcel");
    case AppRoute::importHub:
      return QStringLiteral("importHub");
    case AppRoute::report:
      return QStringLiteral("report");
    case AppRoute::sales:
      return QStringLiteral("sales");
    case AppRoute::saleNew:
      return QStringLiteral("saleNew");
    case AppRoute::saleDetail:
      return QStringLiteral("saleDetail");
    case AppRoute::purchases:
      return QStringLiteral("purchases");
    case AppRoute::purchaseNew:
      return QStringLiteral("purchaseNew");
    case AppRoute::purchaseDetail:
      return QStringLiteral("purchaseDetail");
    case AppRoute::bank:
      return QStringLiteral("bank");
    case AppRoute::partners:
      return QStringLiteral("partners");
    case AppRoute::items:
      return QStringLiteral("items");
    case AppRoute::payroll:
      return QStringLiteral("payroll");
    case AppRoute::assets:
      return QStringLiteral("assets");
    case AppRoute::rent:
      return QStringLiteral("rent");
    case AppRoute::rentACar:
      return QStringLiteral("rentACar");
    case AppRoute::ledger:
      return QStringLiteral("ledger");
    case AppRoute::audit:
      return QStringLiteral("audit");
    case AppRoute::cards:
      return QStringLiteral("cards");
    case AppRoute::vat:
      return QStringLiteral("vat");
    case AppRoute::officeStatements:
      return QStringLiteral("officeStatements");
    case AppRoute::officeDepreciation:
      return QStringLiteral("officeDepreciation");
    case AppRoute::reports:
      return QStringLiteral("reports");
    case AppRoute::deadlines:
      return QStringLiteral("deadlines");
    case AppRoute::clientPage:
      return QStringLiteral("clientPage");
    case AppRoute::clientBooks:
      return QStringLiteral("clientBooks");
    case AppRoute::clientSettings:
      return QStringLiteral("clientSettings");
    case AppRoute::clientFiscal:
      return QStringLiteral("clientFiscal");
    case AppRoute::clientDocuments:
      return QStringLiteral("clientDocuments");
    case AppRoute::clientOperations:
      return QStringLiteral("clientOperations");
    case AppRoute::clientAccountMapping:
      return QStringLiteral("clientAccountMapping");
    case AppRoute::companies:
      return QStringLiteral("companies");
    case AppRoute::settings:
      return QStringLiteral("settings");
    case AppRoute::install:
      return QStringLiteral("install");
    case AppRoute::staffConsole:
      return QStringLiteral("staffConsole");
  }
  // Reached only by a value that is none of the enumerators; the result is a null QString.
  return {};
}

// Unlike the names, the paths are not unique: saleNew and purchaseNew both give "new", saleDetail
// and purchaseDetail both ":invoiceId". Such a text has a meaning only below its parent and is no
// location by itself.
QString path(AppRoute route) {
  switch (route) {
    case AppRoute::home:
      return QStringLiteral("/");
    case AppRoute::officeBoard:
      return QStringLiteral("/zyra");
    case AppRoute::client:
      return QStringLiteral("/klienti");
    case AppRoute::declarations:
      return QStringLiteral("/deklarimet");
    case AppRoute::books:
      return QStringLiteral("/librat-atk");
    case AppRoute::analysis:
      return QStringLiteral("/analiza");
    case AppRoute::photoToExcel:
      return QStringLiteral("/foto-ne-excel");
    case AppRoute::importHub:
      return QStringLiteral("/importo");
    case AppRoute::report:
      return QStringLiteral("/raporto");
    case AppRoute::sales:
      return QStringLiteral("/sales");
    case AppRoute::saleNew:
      // The location "/sales/new" fits this path and ":invoiceId" too. The route table tries
      // siblings in order, so this route must stand before saleDetail, or "new" would be read as
      // an invoice id.
      return QStringLiteral("new");
    case AppRoute::saleDetail:
      return QStringLiteral(":invoiceId");
    case AppRoute::purchases:
      return QStringLiteral("/purchases");
    case AppRoute::purchaseNew:
      return QStringLiteral("new");
    case AppRoute::purchaseDetail:
      return QStringLiteral(":invoiceId");
    case AppRoute::bank:
      return QStringLiteral("/bank");
    case AppRoute::partners:
      return QStringLiteral("/partners");
    case AppRoute::items:
      return QStringLiteral("/items");
    case AppRoute::payroll:
      return QStringLiteral("/payroll");
    case AppRoute::assets:
      return QStringLiteral("/assets");
    case AppRoute::rent:
      return QStringLiteral("/rent");
    case AppRoute::rentACar:
      return QStringLiteral("/rent-a-car");
    case AppRoute::ledger:
      return QStringLiteral("/ledger");
    case AppRoute::audit:
      return QStringLiteral("/auditimi");
    case AppRoute::cards:
      return QStringLiteral("/kartelat");
    case AppRoute::vat:
      return QStringLiteral("/vat");
    case AppRoute::officeStatements:
      return QStringLiteral("/pasqyrat-financiare");
    case AppRoute::officeDepreciation:
      return QStringLiteral("/zhvleresimi");
    case AppRoute::reports:
      return QStringLiteral("/reports");
    case AppRoute::deadlines:
      return QStringLiteral("/deadlines");
    case AppRoute::clientPage:
      // The colon marks a segment that takes whatever the location has there: "/klientet/42" gives
      // companyId = "42". The other client pages repeat this start in full, so a change to it has
      // to be made in each of them.
      return QStringLiteral("/klientet/:companyId");
    case AppRoute::clientBooks:
      return QStringLiteral("/klientet/:companyId/librat");
    case AppRoute::clientSettings:
      return QStringLiteral("/klientet/:companyId/cilesimet");
    case AppRoute::clientFiscal:
      return QStringLiteral("/klientet/:companyId/fiskalizimi");
    case AppRoute::clientDocuments:
      return QStringLiteral("/klientet/:companyId/dokumentet");
    case AppRoute::clientOperations:
      return QStringLiteral("/klientet/:companyId/veprimet");
    case AppRoute::clientAccountMapping:
      return QStringLiteral("/klientet/:companyId/kontimi");
    case AppRoute::companies:
      return QStringLiteral("/companies");
    case AppRoute::settings:
      return QStringLiteral("/settings");
    case AppRoute::install:
      return QStringLiteral("/instalo");
    case AppRoute::staffConsole:
      return QStringLiteral("/administrimi");
  }
  return {};
}

// For "/klientet/42/librat" the first entry, clientPage, leaves the prefix "/klientet", so the
// answer is true; "/settings" starts with none of the prefixes and gives false.
bool isClientLocation(const QString& location) {
  // The order doesn't matter, as one hit is enough. home must stay out, since its path "/" begins
  // every absolute location. The sale and purchase sub-pages need no entry: "/sales/new" already
  // starts with "/sales".
  static const AppRoute clientRoutes[] = {
      AppRoute::clientPage,   AppRoute::clientBooks,     AppRoute::clientSettings, AppRoute::clientFiscal,
      AppRoute::clientDocuments, AppRoute::clientAccountMapping, AppRoute::clientOperations, AppRoute::client,
      AppRoute::sales,        AppRoute::purchases,       AppRoute::bank,           AppRoute::partners,
      AppRoute::items,        AppRoute::payroll,         AppRoute::rent,           AppRoute::rentACar,
      AppRoute::assets,       AppRoute::ledger,          AppRoute::cards,          AppRoute::audit,
      AppRoute::vat,          AppRoute::reports,         AppRoute::deadlines,
  };
  for (AppRoute route : clientRoutes) {
    QString prefix = path(route);
    // A location has a real id where the template has ":companyId", so the unchanged template
    // would not be found in it. "/klientet/:companyId/librat" becomes "/klientet/librat"; paths
    // without the segment stay as they are.
    prefix.remove(QStringLiteral("/:companyId"));
    // Compares text, not whole segments: "/rent" also accepts "/rent-a-car". A new path that
    // begins with one of these prefixes therefore counts as a client's page.
    if (location.startsWith(prefix)) return true;
  }
  return false;
}

QString toString(AppRoute route) { return QStringLiteral("AppRoute.") + name(route); }

}  // namespace vt
