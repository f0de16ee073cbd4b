/*
 * Registers the companies' pages and menu entries with the ModuleRegistry. addCompaniesModule adds
 * the routes, then the menus; each route holds a function that builds its screen from a
 * PageContext's container and router. The new and edit pages share one screen class, and the
 * entries of the module applications ask the menu context whether to appear.
 */
#include "features/companies/companies_module.h"

#include "features/companies/companies_texts.h"
#include "features/companies/presentation/companies_home_screen.h"
#include "features/companies/presentation/companies_screen.h"
#include "features/companies/presentation/company_editor_screen.h"
#include "features/companies/presentation/my_business_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"

namespace vt {
namespace {

constexpr AppIcon kApartment{0xea40};
constexpr AppIcon kPointOfSale{0xf17e};
constexpr AppIcon kLocalCafe{0xe541};
constexpr AppIcon kPlace{0xe55f};
constexpr AppIcon kMedicalServices{0xf109};

QString companyIdOf(const PageContext& page) { return page.match.param(QStringLiteral("companyId")); }

// isNew is captured by value because the returned builder runs after this call has ended.
// companyId is read only for the edit route, as companyNew's path has no such parameter.
PageBuilder companyEditorScreen(bool isNew) {
  return [isNew](const PageContext& page) {
    // From the welcome page a successful save marks the fresh sign-up done
    // and returns there.
    const bool welcome = isNew && page.match.query(QStringLiteral("from")) == QStringLiteral("welcome");
    // nullopt tells the editor there is no company yet; the cast gives both branches of the
    // conditional one type.
    return new CompanyEditorScreen(page.container, page.router,
                                   isNew ? std::nullopt : std::optional<QString>(companyIdOf(page)), welcome);
  };
}

void addRoutes(ModuleRegistry& app) {
  app.addShellRoute(routeOf(
      routes::home, [](const PageContext& page) { return new CompaniesHomeScreen(page.container, page.router); },
      {.needs = {.officeOnly = true}}));
  app.addShellRoute(routeOf(routes::myBusiness, [](const PageContext& page) {
    return new MyBusinessScreen(page.container, page.router);
  }));
  // The literal new is listed ahead of :companyId, a pattern the word new could fit too.
  app.addShellRoute(routeOf(routes::companies,
                            [](const PageContext& page) { return new CompaniesScreen(page.container, page.router); },
                            {.needs = {.officeOnly = true, .below = true}},
                            {
                                routeOf(routes::companyNew, companyEditorScreen(true)),
                                routeOf(routes::companyEdit, companyEditorScreen(false)),
                            }));
}

void addMenus(ModuleRegistry& app) {
  // The entry labelled Companies leads to the office home at /, not to the list at /companies.
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 20,
                    .icon = kApartment,
                    .label = companies_texts::companies,
                    .route = routes::home,
                    .inBottomBar = true});
  // The modules with an application of their own, only for a known company.
  const auto moduleApp = [&app](int order, CompanyModule module, AppIcon icon, InlineText label) {
    // The shown test keeps its own copy of module, since the parameter is gone once moduleApp
    // returns.
    app.add(MenuEntry{.section = MenuSection::companyModules,
                      .order = order,
                      .icon = icon,
                      .label = label,
                      .url = appUrl(module),
                      .shown = [module](const MenuContext& context) { return context.has(module); }});
  };
  moduleApp(10, CompanyModule::pos, kPointOfSale, companies_texts::openTheTill);
  moduleApp(20, CompanyModule::rest, kLocalCafe, companies_texts::openTheVenue);
  moduleApp(30, CompanyModule::agent, kPlace, companies_texts::openTheAgentApp);
  moduleApp(40, CompanyModule::clinic, kMedicalServices, companies_texts::openTheClinic);
}

}  // namespace

void addCompaniesModule(ModuleRegistry& app) {
  addRoutes(app);
  addMenus(app);
}

}  // namespace vt
