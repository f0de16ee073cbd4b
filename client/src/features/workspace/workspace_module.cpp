#include "features/workspace/workspace_module.h"

#include <QVBoxLayout>
#include <QWidget>

#include "features/companies/companies_texts.h"
#include "features/workspace/presentation/client_frame.h"
#include "features/workspace/presentation/client_page_screen.h"
#include "features/workspace/presentation/client_scoped_page.h"
#include "features/workspace/presentation/client_settings_screen.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_texts.h"
#include "navigation/module_registry.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "ui/rail_toggle.h"

namespace vt {
namespace {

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
  return [books](const PageContext& page) {
    return new ClientPageScreen(page.container, page.router, companyIdOf(page), books);
  };
}

void addRoutes(ModuleRegistry& app) {
  app.addShellRoute(routeOf(routes::clientPage, clientPageScreen(false), {.clientPage = true}));
  addClientPageRoute(app, routes::clientBooks, clientPageScreen(true));
  addClientPageRoute(app, routes::clientSettings, [](const PageContext& page) {
    return new ClientSettingsScreen(page.container, companyIdOf(page));
  });
}

void addClientTabs(ModuleRegistry& app) {
  using M = CompanyModule;
  app.add(ClientTabEntry{.group = ClientTabGroup::general,
                         .order = 10,
                         .icon = kSpaceDashboard,
                         .label = workspace_texts::overview,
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
                         .label = workspace_texts::atkBooks,
                         .path = QStringLiteral("/librat"),
                         .nested = true,
                         .modules = {M::accounting},
                         .target = toClientRoute(routes::clientBooks)});
  app.add(ClientTabEntry{.group = ClientTabGroup::atk,
                         .order = 240,
                         .icon = kDescription,
                         .label = workspace_texts::declarations,
                         .path = QStringLiteral("/klientet"),
                         .exact = true,
                         .modules = {M::accounting},
                         .target = toClientRoute(routes::clientPage)});
  app.add(ClientTabEntry{.group = ClientTabGroup::none,
                         .order = 250,
                         .icon = kSettings,
                         .label = workspace_texts::settings,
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

void addWorkspaceModule(ModuleRegistry& app) {
  addRoutes(app);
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
