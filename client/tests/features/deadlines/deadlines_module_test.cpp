/*
 * Checks what the deadlines module adds to a ModuleRegistry: the bell's count and a client tab.
 * The count test feeds agreements through a stream it controls and reads the count through a
 * Watcher, as a live widget would. The office has no companies there, so the agreements alone
 * decide the number.
 */
#include "features/deadlines/deadlines_module.h"

#include <gtest/gtest.h>

#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/firm/data/firm_lists.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/state/state.h"
#include "platform/state/watcher.h"

namespace vt {
namespace {

// Numbers the instalments from 1, as in a plan without a down payment, and gives each an amount of
// 10. The total and the first due day stay unset.
TaxAgreement agreement(const QString& id, AgreementStatus status, QList<QDate> dues) {
  TaxAgreement made{.id = id, .companyId = "c1", .taxKind = "TVSH", .months = static_cast<int>(dues.size())};
  for (int i = 0; i < dues.size(); ++i) made.instalments << Instalment{.n = i + 1, .due = dues[i], .amount = 10};
  made.status = status;
  return made;
}

TEST(DeadlineBellCount, CountsTheUnpaidInstalmentsDueSoonOfAgreementsNotBroken) {
  const QDate today = QDate::currentDate();
  const StreamController<QList<TaxAgreement>> agreements;
  // No office company, so no calendar deadline counts: only the agreements.
  ProviderContainer container({
      backendProvider.overrideWithValue(Backend::local),
      demoDayProvider.overrideWithValue(std::nullopt),
      companiesStreamProvider.overrideWithValue(QList<Company>{}),
      firmTaxAgreementsProvider.overrideWith([agreements](Ref&) { return agreements.stream(); }),
  });
  ModuleRegistry registry;
  addDeadlinesModule(registry);
  int changes = 0;
  Watcher watcher(container, [&changes] { ++changes; });
  const auto count = [&] { return registry.shellParts().upcomingDeadlines(watcher); };
  // Read before anything is emitted: a stream still without a value counts as 0, and this first
  // read goes through the watcher that must later report the change.
  EXPECT_EQ(count(), 0);

  // Two count: a's in two days and c's in three. The one 30 days off is too far, yesterday's has
  // passed, and b is broken.
  agreements.add({agreement("a", AgreementStatus::active, {today.addDays(2), today.addDays(30)}),
                  agreement("b", AgreementStatus::broken, {today.addDays(1)}),
                  agreement("c", AgreementStatus::active, {today.addDays(-1), today.addDays(3)})});
  ASSERT_TRUE(runEventsUntil([&] { return changes > 0; }));
  EXPECT_EQ(count(), 2);
}

// The tab leads to the page's own path, so it shows as the active one there.
TEST(DeadlinesModule, TheClientTabHasThePagesPath) {
  ModuleRegistry registry;
  addDeadlinesModule(registry);
  const QList<ClientTabEntry>& tabs = *registry.list<ClientTabEntry>();
  ASSERT_EQ(tabs.size(), 1);
  EXPECT_EQ(tabs.front().path, QStringLiteral("/deadlines"));
  EXPECT_EQ(tabs.front().path, routes::deadlines.pathText());
}

}  // namespace
}  // namespace vt
