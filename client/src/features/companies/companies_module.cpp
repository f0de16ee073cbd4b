#include "features/companies/companies_module.h"

#include <QVBoxLayout>
#include <QWidget>

#include "features/companies/companies_texts.h"
#include "features/companies/presentation/application_pending_screen.h"
#include "features/companies/presentation/applications_admin_tab.h"
#include "features/companies/presentation/client_frame.h"
#include "features/companies/presentation/client_scoped_page.h"
#include "features/companies/presentation/client_settings_screen.h"
#include "features/companies/presentation/companies_home_screen.h"
#include "features/companies/presentation/companies_screen.h"
#include "features/companies/presentation/company_editor_screen.h"
#include "features/companies/presentation/invitation_screen.h"
#include "features/companies/presentation/my_business_screen.h"
#include "features/companies/presentation/staff_console_screen.h"
#include "features/companies/presentation/welcome_screen.h"
#include "features/companies/workspace_menus.h"
#include "features/onboarding/onboarding_module.h"
#include "features/onboarding/onboarding_texts.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "ui/rail_toggle.h"

namespace vt {
namespace {

constexpr AppIcon kAdminPanel{0xef3d};
constexpr AppIcon kApartment{0xea40};
constexpr AppIcon kSpaceDashboard{0xe66b};
constexpr AppIcon kMenuBook{0xea19};
constexpr AppIcon kDescription{0xe873};
constexpr AppIcon kSettings{0xe8b8};
constexpr AppIcon kPointOfSale{0xf17e};
constexpr AppIcon kLocalCafe{0xe541};
constexpr AppIcon kPlace{0xe55f};
constexpr AppIcon kMedicalServices{0xf109};

QString companyIdOf(const PageContext& page) { return page.match.param(QStringLiteral("companyId")); }

PageBuilder clientPageScreen(bool books) {
  return pendingScreen(QStringLiteral("ClientPageScreen"), [books](const PageContext& page) {
    return ScreenArguments{{QStringLiteral("companyId"), companyIdOf(page)},
                           {QStringLiteral("books"), argumentText(books)}};
  });
}

PageBuilder companyEditorScreen(bool isNew) {
  return [isNew](const PageContext& page) {
    // From the welcome page a successful save marks the fresh sign-up done
    // and returns there.
    const bool welcome = isNew && page.match.query(QStringLiteral("from")) == QStringLiteral("welcome");
    return new CompanyEditorScreen(page.container, page.router,
                                   isNew ? std::nullopt : std::optional<QString>(companyIdOf(page)), welcome);
  };
}

// The way to a first company: its pages live with the companies' commands,
// their route names with the onboarding.
void addOnboardingRoutes(ModuleRegistry& app) {
  app.addOutsideRoute(routeOf(
      routes::welcome, [](const PageContext& page) { return new WelcomeScreen(page.container, page.router); },
      {.needs = {.officeOnly = true, .beforeFirstCompany = true}}));
  app.addOutsideRoute(routeOf(
      routes::applicationPending,
      [](const PageContext& page) { return new ApplicationPendingScreen(page.container, page.router); },
      {.needs = {.beforeFirstCompany = true}}));
  app.addOutsideRoute(routeOf(
      routes::invitation,
      [](const PageContext& page) {
        return new InvitationScreen(page.container, page.router, page.match.param(QStringLiteral("token")));
      },
      {.needs = {.anybody = true, .below = true}}));
  app.add(StaffConsoleTab{.order = 10, .title = onboarding_texts::applicationsTab, .build = [](const PageContext& page) {
                            return new ApplicationsAdminTab(page.container);
                          }});
}

void addRoutes(ModuleRegistry& app) {
  addOnboardingRoutes(app);
  app.addShellRoute(routeOf(
      routes::home, [](const PageContext& page) { return new CompaniesHomeScreen(page.container, page.router); },
      {.needs = {.officeOnly = true}}));
  app.addShellRoute(routeOf(routes::myBusiness, [](const PageContext& page) {
    return new MyBusinessScreen(page.container, page.router);
  }));
  app.addShellRoute(routeOf(routes::clientPage, clientPageScreen(false), {.clientPage = true}));
  addClientPageRoute(app, routes::clientBooks, clientPageScreen(true));
  addClientPageRoute(app, routes::clientSettings, [](const PageContext& page) {
    return new ClientSettingsScreen(page.container, companyIdOf(page));
  });
  app.addShellRoute(routeOf(routes::companies,
                            [](const PageContext& page) { return new CompaniesScreen(page.container, page.router); },
                            {.needs = {.officeOnly = true, .below = true}},
                            {
                                routeOf(routes::companyNew, companyEditorScreen(true)),
                                routeOf(routes::companyEdit, companyEditorScreen(false)),
                            }));
  app.addShellRoute(routeOf(routes::staffConsole, [tabs = app.list<StaffConsoleTab>()](const PageContext& page) {
    return new StaffConsoleScreen(page, *tabs);
  }));
}

void addMenus(ModuleRegistry& app) {
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 10,
                    .icon = kAdminPanel,
                    .label = companies_texts::administration,
                    .route = routes::staffConsole,
                    .shown = [](const MenuContext& context) { return context.isStaff; }});
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 20,
                    .icon = kApartment,
                    .label = companies_texts::companies,
                    .route = routes::home,
                    .inBottomBar = true});
  // The modules with an application of their own, only for a known company.
  const auto moduleApp = [&app](int order, CompanyModule module, AppIcon icon, InlineText label) {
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

void addClientTabs(ModuleRegistry& app) {
  using M = CompanyModule;
  app.add(ClientTabEntry{.group = ClientTabGroup::general,
                         .order = 10,
                         .icon = kSpaceDashboard,
                         .label = companies_texts::overview,
                         .path = QStringLiteral("/klientet"),
                         .exact = true,
                         .target = toClientRoute(routes::clientPage),
                         .shown = [](const Company& company) { return !company.has(M::accounting); }});
  const auto moduleApp = [&app](int order, CompanyModule module, AppIcon icon, InlineText label) {
    app.add(ClientTabEntry{.group = ClientTabGroup::sales,
                           .order = order,
                           .icon = icon,
                           .label = label,
                           .external = true,
                           .modules = {module},
                           .target = {.kind = TabTarget::Kind::app, .module = module}});
  };
  moduleApp(100, M::pos, kPointOfSale, companies_texts::openTheTill);
  moduleApp(101, M::rest, kLocalCafe, companies_texts::openTheVenue);
  moduleApp(102, M::agent, kPlace, companies_texts::openTheAgentApp);
  moduleApp(103, M::clinic, kMedicalServices, companies_texts::openTheClinic);
  app.add(ClientTabEntry{.group = ClientTabGroup::atk,
                         .order = 220,
                         .icon = kMenuBook,
                         .label = companies_texts::atkBooks,
                         .path = QStringLiteral("/librat"),
                         .nested = true,
                         .modules = {M::accounting},
                         .target = toClientRoute(routes::clientBooks)});
  app.add(ClientTabEntry{.group = ClientTabGroup::atk,
                         .order = 240,
                         .icon = kDescription,
                         .label = companies_texts::declarations,
                         .path = QStringLiteral("/klientet"),
                         .exact = true,
                         .modules = {M::accounting},
                         .target = toClientRoute(routes::clientPage)});
  app.add(ClientTabEntry{.group = ClientTabGroup::none,
                         .order = 250,
                         .icon = kSettings,
                         .label = companies_texts::settings,
                         .path = QStringLiteral("/cilesimet"),
                         .nested = true,
                         .target = toClientRoute(routes::clientSettings)});
}

ClientMenuHooks menuHooks(ProviderContainer& container, const ShellHooks& shell) {
  return {
      .openDrawer = shell.openDrawer,
      .closeDrawer = shell.closeDrawer,
      .openClientSearch = shell.openClientSearch,
      .makeRailToggle = [&container] { return new RailToggle(container); },
  };
}

// `content` in a holder of its own, without margins.
QWidget* held(QWidget* holder, QWidget* content) {
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return holder;
}

void addShellParts(ModuleRegistry& app) {
  ShellParts& shell = app.shellParts();
  shell.clientFrame = [tabs = app.list<ClientTabEntry>()](ProviderContainer& container, AppRouter& router,
                                                          const ShellHooks& hooks, const QString& location,
                                                          QWidget* page) {
    auto* holder = new QWidget;
    auto* frame = new ClientFrame(container, router, tabs, menuHooks(container, hooks), holder);
    held(holder, frame);
    frame->showPage(page, location);
    return holder;
  };
  shell.clientMenuDrawer = [tabs = app.list<ClientTabEntry>()](ProviderContainer& container, AppRouter& router,
                                                               const ShellHooks& hooks, const QString& location) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("clientMenuDrawerHolder"));
    return held(holder, new ClientMenuDrawer(container, router, tabs, menuHooks(container, hooks), location, holder));
  };
}

}  // namespace

void addCompaniesModule(ModuleRegistry& app) {
  addRoutes(app);
  addMenus(app);
  addClientTabs(app);
  addShellParts(app);
}

void addClientPageRoute(ModuleRegistry& app, const RouteName& route, PageBuilder build) {
  RouteDef below = routeOf(route, std::move(build));
  below.path = below.path.section(QLatin1Char('/'), -1);
  app.addChildRoute(routes::clientPage.nameText(), std::move(below));
}

PageBuilder askingForClient(InlineText title, InlineText subtitle, PageBuilder build) {
  return [=](const PageContext& page) {
    return new ClientScopedPage(page.container, title, subtitle, [page, build] { return build(page); });
  };
}

}  // namespace vt
