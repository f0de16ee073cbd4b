#include "core/widgets/shell_neighbours.h"

#include <QVBoxLayout>
#include <QWidget>
#include <tuple>

#include "core/widgets/app_shell.h"
#include "core/widgets/client_search.h"
#include "core/widgets/rail_toggle.h"
#include "features/companies/presentation/client_frame.h"
#include "routing/app_routes.h"

namespace vt {

bool isClientLocation(const QString& location) {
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
    prefix.remove(QStringLiteral("/:companyId"));
    if (location.startsWith(prefix)) return true;
  }
  return false;
}

namespace {

// The client menus' ways into the shell around them.
ClientMenuHooks shellHooks(ProviderContainer& container, AppRouter& router, QWidget* menu,
                           std::function<void()> closeDrawer) {
  return {
      .openDrawer =
          [menu] {
            for (QWidget* widget = menu; widget; widget = widget->parentWidget())
              if (auto* shell = dynamic_cast<AppShell*>(widget)) return shell->openDrawer();
          },
      .closeDrawer = std::move(closeDrawer),
      .openClientSearch = [&container, &router, menu] { std::ignore = showClientSearch(*menu, container, router); },
      .makeRailToggle = [&container] { return new RailToggle(container); },
  };
}

}  // namespace

QWidget* clientFrame(ProviderContainer& container, AppRouter& router, const QString& location, QWidget* page) {
  auto* holder = new QWidget;
  auto* frame = new ClientFrame(container, router, shellHooks(container, router, holder, {}), holder);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  frame->showPage(page, location);
  return holder;
}

QWidget* clientMenuDrawer(ProviderContainer& container, AppRouter& router, const QString& location,
                          std::function<void()> closeDrawer) {
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("clientMenuDrawerHolder"));
  auto* drawer = new ClientMenuDrawer(container, router, shellHooks(container, router, holder, std::move(closeDrawer)),
                                      location, holder);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(drawer);
  return holder;
}

QWidget* assistantFab(ProviderContainer&, bool, QWidget*) { return nullptr; }

void watchInactivity(ProviderContainer&, QWidget*) {}

DeadlineSources deadlineSources(Watcher&) { return {}; }

void keepDepreciationPosted(ProviderContainer&, QWidget*) {}

}  // namespace vt
