#include "features/deadlines/deadlines_module.h"

#include <QDateTime>

#include "features/companies/workspace_menus.h"
#include "features/deadlines/deadlines_texts.h"
#include "features/deadlines/domain/deadline_count.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {

void addDeadlinesModule(ModuleRegistry& app) {
  constexpr AppIcon eventAvailable{0xe614};
  app.addShellRoute(routeOf(routes::deadlines, pendingScreen(QStringLiteral("DeadlinesScreen")), {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 150,
                    .icon = eventAvailable,
                    .label = deadlines_texts::deadlines,
                    .route = routes::deadlines,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); },
                    .inBottomBar = true});
  app.add(ClientTabEntry{.group = ClientTabGroup::general,
                         .order = 20,
                         .icon = eventAvailable,
                         .label = deadlines_texts::deadlines,
                         .path = QStringLiteral("/deadlines_texts::deadlines"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::deadlines)});

  // Until the tax calendar and the payment agreements exist, nothing is due.
  app.shellParts().upcomingDeadlines = [](Watcher&) {
    return countUpcomingDeadlines(QDateTime::currentDateTime(), {}, {},
                                  [](const QDate&, const FilingFlags&) { return QList<Deadline>(); });
  };
}

}  // namespace vt
