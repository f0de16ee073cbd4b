/*
 * Decides which locations belong to a client's pages and supplies the widgets and data the shell
 * places around them. clientFrame hands back the page it was given, and assistantFab yields null,
 * so a caller has to check before using the button.
 */
#include "core/widgets/shell_neighbours.h"

#include <QWidget>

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
    // A route without the placeholder keeps its whole path. Only the start is compared, so deeper
    // paths below a client route match too.
    QString prefix = path(route);
    prefix.remove(QStringLiteral("/:companyId"));
    if (location.startsWith(prefix)) return true;
  }
  return false;
}

QWidget* clientFrame(ProviderContainer&, AppRouter&, const QString&, QWidget* page) { return page; }

QWidget* clientMenuDrawer(ProviderContainer&, AppRouter&, const QString&, std::function<void()>) {
  // Created without a parent, so the caller has to take ownership.
  auto* drawer = new QWidget;
  drawer->setObjectName(QStringLiteral("clientMenuDrawer"));
  return drawer;
}

QWidget* assistantFab(ProviderContainer&, bool, QWidget*) { return nullptr; }

void watchInactivity(ProviderContainer&, QWidget*) {}

DeadlineSources deadlineSources(Watcher&) { return {}; }

void keepDepreciationPosted(ProviderContainer&, QWidget*) {}

}  // namespace vt
