/*
 * Plugs the deadlines into the application: a page route, a company menu entry, a client tab and
 * the function that counts upcoming deadlines for the shell. Registration happens once per call of
 * addDeadlinesModule, but the count function runs later, reading firm-wide lists through the
 * Watcher it is given. It reduces every company to its filing flags and leaves the counting to
 * countUpcomingDeadlines.
 */
#include "features/deadlines/deadlines_module.h"

#include <QDateTime>

#include "features/deadlines/deadlines_texts.h"
#include "features/deadlines/domain/deadline_count.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "features/deadlines/presentation/deadlines_screen.h"
#include "features/firm/data/firm_lists.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"
#include "platform/state/watcher.h"

namespace vt {
namespace {

// A list still loading or failed counts as empty.
template <class T>
QList<T> listOf(const AsyncValue<QList<T>>& value) {
  return value.valueOrNull() ? *value.valueOrNull() : QList<T>{};
}

}  // namespace

void addDeadlinesModule(ModuleRegistry& app) {
  constexpr AppIcon eventAvailable{0xe614};
  app.addShellRoute(routeOf(
      routes::deadlines, [](const PageContext& page) { return new DeadlinesScreen(page.container); },
      {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 150,
                    .icon = eventAvailable,
                    .label = deadlines_texts::deadlines,
                    .route = routes::deadlines,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); },
                    .inBottomBar = true});
  // Needs the same accounting module as the menu entry above, so the two ways to the page appear
  // under one condition.
  app.add(ClientTabEntry{.group = ClientTabGroup::general,
                         .order = 20,
                         .icon = eventAvailable,
                         .label = deadlines_texts::deadlines,
                         .path = QStringLiteral("/deadlines"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::deadlines)});

  // Captures nothing, so it holds no reference to the registry after this function ends. A list
  // that is still loading adds nothing to the count until it arrives.
  app.shellParts().upcomingDeadlines = [](Watcher& watcher) {
    const QList<Employee> employees = listOf(watcher.watch(firmEmployeesProvider));
    const QList<RentContract> rents = listOf(watcher.watch(firmRentsProvider));
    QList<FilingFlags> companies;
    // Employees and rents span the whole firm; filingFlags picks out the rows of each company.
    for (const Company& company : watcher.watch(firmCompaniesProvider))
      companies << filingFlags(company, employees, rents);
    return countUpcomingDeadlines(QDateTime::currentDateTime(),
                                  agreementDeadlines(listOf(watcher.watch(firmTaxAgreementsProvider))), companies,
                                  [](const QDate& month, const FilingFlags& flags) {
                                    // forMonth takes four bools in a row, so a swapped pair would
                                    // still compile; keep the order payroll, rent, corporate, vat.
                                    return KosovoCalendar::forMonth(month, flags.payroll, flags.rent, flags.corporate,
                                                                    flags.vat);
                                  });
  };
}

}  // namespace vt
