#include "app/app_route_table.h"

#include "app/route_screens.h"
#include "app/shell_parts.h"
#include "features/companies/presentation/staff_console_screen.h"
#include "navigation/app_router.h"
#include "navigation/app_routes.h"
#include "navigation/not_found_screen.h"
#include "navigation/shell_frame.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/state.h"
#include "shell/app_shell.h"
#include "shell/demo_banner.h"

namespace vt {

namespace {

using Screen = QWidget* (*)(const PageContext&);

RouteDef route(const QString& path, const QString& name, PageBuilder build, std::vector<RouteDef> children = {}) {
  return RouteDef{path, name, std::move(build), std::move(children)};
}

RouteDef route(AppRoute named, PageBuilder build, std::vector<RouteDef> children = {}) {
  return route(path(named), name(named), std::move(build), std::move(children));
}

RouteDef plain(AppRoute named, Screen screen) { return route(named, screen); }

// The list, new, detail and edit routes of one kind of invoice.
RouteDef invoiceRoutes(AppRoute list, AppRoute created, AppRoute detail, InvoiceKind kind) {
  RouteDef edit = route(QStringLiteral("edit"), name(detail) + QStringLiteral("Edit"), [kind](const PageContext& page) {
    return invoiceEditorScreen(page, kind, page.match.param(QStringLiteral("invoiceId")), false);
  });
  return route(list, [kind](const PageContext& page) { return invoicesScreen(page, kind); },
               {
                   route(created,
                         [kind](const PageContext& page) {
                           const bool proforma = page.match.query(QStringLiteral("proforma")) == QStringLiteral("1");
                           return invoiceEditorScreen(page, kind, std::nullopt, proforma);
                         }),
                   route(detail,
                         [kind](const PageContext& page) {
                           return invoiceDetailScreen(page, kind, page.match.param(QStringLiteral("invoiceId")));
                         },
                         {edit}),
               });
}

// An office page that first asks for which client it is wanted.
RouteDef clientScoped(AppRoute named, QString en, QString sq, QString sr, QString subtitleEn, QString subtitleSq,
                      QString subtitleSr, Screen child) {
  return route(named, [=](const PageContext& page) {
    const AppL10n& l10n = *page.container.read(appL10nProvider);
    return clientScopedPage(page, tr3(l10n, en, sq, sr), tr3(l10n, subtitleEn, subtitleSq, subtitleSr),
                            [page, child] { return child(page); });
  });
}

QString companyIdOf(const PageContext& page) { return page.match.param(QStringLiteral("companyId")); }

std::vector<RouteDef> outsideRoutes() {
  using namespace route_paths;
  return {
      route(QString::fromLatin1(signIn), QStringLiteral("signIn"),
            [](const PageContext& page) { return signInScreen(page, page.match.query(QStringLiteral("email"))); }),
      route(QString::fromLatin1(forgotPassword), QStringLiteral("forgotPassword"),
            [](const PageContext& page) {
              return forgotPasswordScreen(page, page.match.query(QStringLiteral("email")));
            }),
      route(QString::fromLatin1(newPassword), QStringLiteral("newPassword"), newPasswordScreen),
      route(QString::fromLatin1(signUp), QStringLiteral("signUp"),
            [](const PageContext& page) { return signUpScreen(page, page.match.query(QStringLiteral("verify"))); }),
      route(QString::fromLatin1(welcome), QStringLiteral("welcome"), welcomeScreen),
      route(QString::fromLatin1(applicationPending), QStringLiteral("applicationPending"), applicationPendingScreen),
      route(QString::fromLatin1(invitationPrefix) + QStringLiteral(":token"), QStringLiteral("invitation"),
            [](const PageContext& page) { return invitationScreen(page, page.match.param(QStringLiteral("token"))); }),
      route(QString::fromLatin1(capturePrefix) + QStringLiteral(":token"), QStringLiteral("capture"),
            [](const PageContext& page) {
              return captureScreen(page, page.match.param(QStringLiteral("token")),
                                   page.match.query(QStringLiteral("kind")).value_or(QStringLiteral("stamp")));
            }),
      plain(AppRoute::install, installScreen),
  };
}

std::vector<RouteDef> clientRoutes() {
  // The client's pages carry their full template in AppRoute; below the
  // client page they are matched by their last segment.
  const auto below = [](AppRoute named, PageBuilder build) {
    return route(path(named).section(QLatin1Char('/'), -1), name(named), std::move(build));
  };
  return {
      below(AppRoute::clientBooks, [](const PageContext& page) { return clientPageScreen(page, companyIdOf(page), true); }),
      below(AppRoute::clientSettings,
            [](const PageContext& page) { return clientSettingsScreen(page, companyIdOf(page)); }),
      below(AppRoute::clientFiscal, [](const PageContext& page) { return fiscalScreen(page, companyIdOf(page), true); }),
      below(AppRoute::clientDocuments, documentsScreen),
      below(AppRoute::clientOperations, operationsScreen),
      below(AppRoute::clientAccountMapping, accountMappingScreen),
  };
}

RouteDef companiesRoutes() {
  RouteDef fiscal = route(QStringLiteral("fiscal"), QStringLiteral("companyFiscal"), [](const PageContext& page) {
    return fiscalScreen(page, companyIdOf(page), false);
  });
  return route(AppRoute::companies, companiesScreen,
               {
                   route(QStringLiteral("new"), QStringLiteral("companyNew"),
                         [](const PageContext& page) {
                           const bool welcome = page.match.query(QStringLiteral("from")) == QStringLiteral("welcome");
                           return companyEditorScreen(page, std::nullopt, welcome);
                         }),
                   route(QStringLiteral(":companyId"), QStringLiteral("companyEdit"),
                         [](const PageContext& page) { return companyEditorScreen(page, companyIdOf(page), false); },
                         {fiscal}),
               });
}

std::vector<RouteDef> shellRoutes() {
  return {
      plain(AppRoute::home, companiesHomeScreen),
      plain(AppRoute::officeBoard, firmDashboardScreen),
      plain(AppRoute::client, dashboardScreen),
      plain(AppRoute::declarations, declarationsScreen),
      plain(AppRoute::books, booksScreen),
      plain(AppRoute::analysis, analysisScreen),
      plain(AppRoute::photoToExcel, photoToExcelScreen),
      route(QStringLiteral("/biznesi-im"), QStringLiteral("myBusiness"), myBusinessScreen),
      plain(AppRoute::importHub, importHubScreen),
      plain(AppRoute::report, reportProblemScreen),
      invoiceRoutes(AppRoute::sales, AppRoute::saleNew, AppRoute::saleDetail, InvoiceKind::sale),
      invoiceRoutes(AppRoute::purchases, AppRoute::purchaseNew, AppRoute::purchaseDetail, InvoiceKind::purchase),
      plain(AppRoute::bank, bankScreen),
      plain(AppRoute::partners, partnersScreen),
      plain(AppRoute::items, itemsScreen),
      plain(AppRoute::payroll, payrollScreen),
      plain(AppRoute::assets, assetsScreen),
      plain(AppRoute::rent, rentScreen),
      plain(AppRoute::rentACar, rentACarScreen),
      plain(AppRoute::ledger, ledgerScreen),
      plain(AppRoute::audit, auditScreen),
      route(AppRoute::cards,
            [](const PageContext& page) {
              return cardsScreen(page, page.match.query(QStringLiteral("tab")), page.match.query(QStringLiteral("id")));
            }),
      plain(AppRoute::vat, vatScreen),
      clientScoped(AppRoute::officeStatements, QStringLiteral("Financial statements"),
                   QStringLiteral("Pasqyrat Financiare"), QStringLiteral("Finansijski izveštaji"),
                   QStringLiteral("Income statement, balance sheet, cash flow and equity"),
                   QStringLiteral("Bilanci, të ardhurat, rrjedha e parasë dhe ekuiteti"),
                   QStringLiteral("Bilans uspeha, bilans stanja, tokovi gotovine i kapital"), reportsScreen),
      clientScoped(AppRoute::officeDepreciation, QStringLiteral("Depreciation"), QStringLiteral("Zhvlerësimi"),
                   QStringLiteral("Amortizacija"), QStringLiteral("Straight-line depreciation, posted monthly."),
                   QStringLiteral("Zhvlerësim linear, regjistruar çdo muaj."),
                   QStringLiteral("Linearna amortizacija, knjižena mesečno."), assetsScreen),
      plain(AppRoute::reports, reportsScreen),
      plain(AppRoute::deadlines, deadlinesScreen),
      route(AppRoute::clientPage, [](const PageContext& page) { return clientPageScreen(page, companyIdOf(page), false); },
            clientRoutes()),
      companiesRoutes(),
      plain(AppRoute::settings, settingsScreen),
      route(AppRoute::staffConsole, [](const PageContext& page) {
              return new StaffConsoleScreen(page.container, applicationsAdminTab(page), fiscalRequestsAdminTab(page));
            }),
  };
}

}  // namespace

RouteTable appRouteTable() {
  RouteTable table;
  table.outside = outsideRoutes();
  table.shell = [](ProviderContainer& container, AppRouter& router) {
    return new DemoBar(container, new AppShell(container, router, appShellParts()));
  };
  table.inShell = shellRoutes();
  table.notFound = [](const PageContext& page) { return new NotFoundScreen(page.container, page.router); };
  return table;
}

}  // namespace vt
