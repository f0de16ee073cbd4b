/*
 * Checks that the local repositories, read through the provider container, serve the rows that
 * DemoSeed builds, and that they start empty when no demonstration day is given. The fixture
 * overrides the user, the backend, the preferences and the day, subscribes to the lists and runs
 * the queued events, so that later reads find loaded values. The tests then compare what the
 * container gives with the seed's own lists cut down to one company, switching companies through
 * the notifier of the selected company. A test has to call start before it touches the container,
 * which is null until then.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "features/assets/data/assets_repository.h"
#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/balances_provider.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// The seed's dates are relative to a day, so the container and the expected lists must be given
// the same one.
const QDate kDay{2026, 12, 14};

template <class T>
QList<T> ofCompany(const QList<T>& rows, const QString& companyId) {
  // Rows keep their order here, and QList compares element by element, so the expectations also
  // pin the order in which the repositories give their rows.
  QList<T> kept;
  for (const T& row : rows)
    if (row.companyId == companyId) kept.append(row);
  return kept;
}

// The demonstration user on the local backend, with the demonstration data
// built on `day` (none: empty tables); the companies, the journal and the
// balances are listened to, as the screens would.
class DemoRowsTest : public ::testing::Test {
 protected:
  void start(std::optional<QDate> day) {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(demoUser()),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(day),
    });
    // The callbacks are empty: the subscriptions are there to keep the providers listened to for
    // the whole test, also while it switches companies.
    listening.push_back(container->listen(companiesStreamProvider, {}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(balancesProvider, {}));
    listening.push_back(container->listen(partnersStreamProvider, {}));
    listening.push_back(container->listen(itemsStreamProvider, {}));
    listening.push_back(container->listen(assetsStreamProvider, {}));
    // The tests read with requireValue, so the first values must have arrived before start
    // returns.
    drainEvents();
  }

  // Members are destroyed in reverse order: the subscriptions first, then the container they
  // listen to, then the preferences whose store the container was given. Keep this order when
  // adding members.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(DemoRowsTest, TheLocalRepositoriesStartFromTheDemonstrationData) {
  start(kDay);
  // The loop below compares assets without asking that each company has some; this keeps those
  // comparisons from passing on empty lists alone.
  ASSERT_FALSE(DemoSeed::assets(kDay).isEmpty());
  QStringList ids;
  for (const Company& company : container->read(companiesStreamProvider).requireValue()) ids << company.id;
  EXPECT_EQ(ids, (QStringList{"co-consulting", "co-trade"})) << "by name";

  for (const QString& companyId : ids) {
    SCOPED_TRACE(companyId.toStdString());
    // Selecting is asynchronous. The wait ends the selection itself, and the drain lets the lists
    // that depend on it deliver the new company's rows before they are read.
    waitFor(container->notifier(selectedCompanyIdProvider).select(companyId));
    drainEvents();
    EXPECT_EQ(container->read(journalStreamProvider).requireValue(), ofCompany(DemoSeed::journal(kDay), companyId));
    const QList<Partner> partners = ofCompany(DemoSeed::partners(), companyId);
    EXPECT_FALSE(partners.isEmpty());
    EXPECT_EQ(container->read(partnersStreamProvider).requireValue(), partners);
    // Till goods are appended after the items. The seed's own test expects none for 2026-12-14, so
    // on this day the sum equals the items alone.
    const QList<Item> items = ofCompany(DemoSeed::items() + DemoSeed::tillGoods(kDay), companyId);
    EXPECT_FALSE(items.isEmpty());
    EXPECT_EQ(container->read(itemsStreamProvider).requireValue(), items);
    EXPECT_EQ(container->read(assetsStreamProvider).requireValue(), ofCompany(DemoSeed::assets(kDay), companyId));
    // There is no seed list of balances to compare with; a net that isn't empty shows that journal
    // entries reached them.
    EXPECT_FALSE(container->read(balancesProvider).requireValue().net().isEmpty());
  }
}

TEST_F(DemoRowsTest, WithoutADemonstrationDayTheTablesStartEmpty) {
  start(std::nullopt);
  EXPECT_TRUE(container->read(companiesStreamProvider).requireValue().isEmpty());
  // No company to select: the lists are empty, not errors.
  EXPECT_EQ(container->read(partnersStreamProvider).requireValue(), QList<Partner>{});
  EXPECT_EQ(container->read(itemsStreamProvider).requireValue(), QList<Item>{});
  EXPECT_EQ(container->read(assetsStreamProvider).requireValue(), QList<FixedAsset>{});
  // The optional starts without a value and then differs from an empty list, so the check passes
  // only if the stream really emitted an empty list.
  std::optional<QList<JournalEntry>> journal;
  // With no company selected, the lists above would be empty whatever the tables held. Watching a
  // company by its id asks the repository itself.
  const Subscription watching = container->read(journalRepositoryProvider)
                                    ->watch(QStringLiteral("co-trade"))
                                    .listen([&journal](const QList<JournalEntry>& rows) { journal = rows; });
  drainEvents();
  EXPECT_EQ(journal, QList<JournalEntry>{});
  std::optional<QList<Partner>> partners;
  // The subscriptions are named so that they live past the drain below; a discarded temporary
  // would be gone before any rows were delivered.
  const Subscription watchingPartners =
      container->read(partnersRepositoryProvider)
          ->watch(QStringLiteral("co-trade"))
          .listen([&partners](const QList<Partner>& rows) { partners = rows; });
  std::optional<QList<Item>> items;
  const Subscription watchingItems = container->read(itemsRepositoryProvider)
                                         ->watch(QStringLiteral("co-trade"))
                                         .listen([&items](const QList<Item>& rows) { items = rows; });
  std::optional<QList<FixedAsset>> assets;
  const Subscription watchingAssets = container->read(assetsRepositoryProvider)
                                          ->watch(QStringLiteral("co-trade"))
                                          .listen([&assets](const QList<FixedAsset>& rows) { assets = rows; });
  drainEvents();
  EXPECT_EQ(partners, QList<Partner>{});
  EXPECT_EQ(items, QList<Item>{});
  EXPECT_EQ(assets, QList<FixedAsset>{});
}

}  // namespace
}  // namespace vt
