/*
 * Registers the reports feature with the application: its page routes first, then the menu entries
 * and client tabs that lead to them. The statements page is reachable in two ways, directly for a
 * client and through an office route that asks for a client first, and both use the same page
 * builder. Office entries are shown by the office flag, client entries by whether the accounting
 * module is on. Route names and paths come from the module's header, labels from the text headers.
 */
#include "features/reports/reports_module.h"

#include "features/reports/cards_texts.h"
#include "features/reports/presentation/analysis_screen.h"
#include "features/reports/presentation/cards_screen.h"
#include "features/reports/presentation/reports_screen.h"
#include "features/reports/reports_texts.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_module.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

constexpr AppIcon kSummarize{0xf071};
constexpr AppIcon kTableRows{0xf101};

// These two decide whether a menu entry is shown. They are separate from the `needs` and
// `clientPage` options given to the routes, so a change of who may see a page has to consider both
// places.
bool office(const MenuContext& context) { return context.isOffice; }
bool keepsBooks(const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }

}  // namespace

void addReportsModule(ModuleRegistry& app) {
  // Captures nothing, so the copies given to the two routes below share no state.
  const PageBuilder reportsScreen = [](const PageContext& page) {
    return new ReportsScreen(page.container);
  };
  app.addShellRoute(routeOf(
      routes::analysis,
      [](const PageContext& page) { return new AnalysisScreen(page.container, page.router); },
      {.needs = {.officeOnly = true, .below = true}}));
  app.addShellRoute(
      routeOf(routes::cards,
              [](const PageContext& page) {
                // The tab and id come from the address's query; a missing one becomes an empty
                // string, so the screen is opened with or without them.
                return new CardsScreen(page.container, page.router,
                                       page.match.query(QStringLiteral("tab")).value_or(QString()),
                                       page.match.query(QStringLiteral("id")).value_or(QString()));
              },
              {.clientPage = true}));
  // Wraps the shared builder, with the title and subtitle for the step that asks for the client.
  app.addShellRoute(
      routeOf(routes::officeStatements,
              askingForClient(reports_texts::financialStatements, reports_texts::statementsSubtitle, reportsScreen)));
  app.addShellRoute(routeOf(routes::reports, reportsScreen, {.clientPage = true}));

  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 30,
                    .icon = kSummarize,
                    .label = reports_texts::financialStatements,
                    .route = routes::officeStatements,
                    .shown = office});
  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 40,
                    .icon = AppIcon{0xeaf6},
                    .label = reports_texts::profitLossAnalysis,
                    .route = routes::analysis,
                    .shown = office});
  // Depends on the accounting module alone; whether the user is in the office is not checked here.
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 110,
                    .icon = kTableRows,
                    .label = reports_texts::cardsReports,
                    .route = routes::cards,
                    .shown = keepsBooks});
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 140,
                    .icon = kSummarize,
                    .label = reports_texts::reports,
                    .route = routes::reports,
                    .shown = keepsBooks});

  // Tabs state their module as data where menu entries use a function. The path repeats the
  // literal of routes::cards, so a change of the route's path has to be made here too.
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 160,
                         .icon = kTableRows,
                         .label = cards_texts::accountCard,
                         .path = QStringLiteral("/kartelat"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::cards)});
  // As above, the path must be kept equal to that of routes::reports.
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 170,
                         .icon = kSummarize,
                         .label = reports_texts::financialStatements,
                         .path = QStringLiteral("/reports"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::reports)});
}

}  // namespace vt
