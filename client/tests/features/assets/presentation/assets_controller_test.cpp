/*
 * Runs the assets controller against a local backend and checks what it leaves in the asset
 * register and the journal. Each test stores assets, starts a controller action, waits for it, and
 * then reads both streams back, so an entry and the asset's accumulated amount are checked
 * together. Covered are posting the months due, forcing a month, repairing stored values,
 * importing, and the automatic run. Posting must be repeatable: the same month again, or two calls
 * at once, may not add an entry or count an amount twice.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "features/assets/data/assets_repository.h"
#include "features/assets/domain/asset_posting.h"
#include "features/assets/presentation/assets_controller.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/date_format.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kCompany = QStringLiteral("c1");

// The id doubles as the name and reappears in the entry identifiers, as in "je-dep-pc-2024-6". The
// import test sets a separate name where matching by name matters.
FixedAsset asset(const char* id, QDate bought, double cost, int years) {
  return {.id = QString::fromUtf8(id),
          .companyId = kCompany,
          .name = QString::fromUtf8(id),
          .purchaseDate = bought,
          .cost = cost,
          .usefulLifeYears = years,
          .category = AssetCategory::equipment,
          .account = QStringLiteral("0500")};
}

// The local backend with empty tables and company "c1" selected; the assets,
// the journal and the controller are listened to, as the register would.
class AssetsControllerTest : public ::testing::Test {
 protected:
  // The automatic depreciation provider is not listened to here. Only the test that covers it does
  // so, which keeps its postings out of the other tests' journals.
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(std::nullopt),
    });
    waitFor(container->read(companiesRepositoryProvider)
                ->upsert({.id = kCompany, .firmId = QStringLiteral("f1"), .name = "Alfa"}));
    waitFor(container->notifier(selectedCompanyIdProvider).select(kCompany));
    listening.push_back(container->listen(assetsStreamProvider, {}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(assetsControllerProvider, {}));
    drainEvents();
  }

  // The events are drained after the writes so that the listened streams have the new assets
  // before a controller action starts.
  void store(const QList<FixedAsset>& assets) {
    for (const FixedAsset& each : assets) waitFor(container->read(assetsRepositoryProvider)->upsert(each));
    drainEvents();
  }
  AssetsController& controller() { return container->notifier(assetsControllerProvider); }
  // Pending events are drained first, so the stream's value includes the writes just waited for.
  QList<JournalEntry> journal() {
    drainEvents();
    return container->read(journalStreamProvider).requireValue();
  }
  // An unknown id fails the test but still returns an empty asset, so the checks after it run on
  // default values.
  FixedAsset stored(const QString& id) {
    drainEvents();
    for (const FixedAsset& each : container->read(assetsStreamProvider).requireValue())
      if (each.id == id) return each;
    ADD_FAILURE() << "no asset " << id.toStdString();
    return {};
  }
  // Identifiers are sorted as text, not by date, so "2024-12" comes before "2024-9". Expected
  // lists have to be in that order.
  QStringList entryIds() {
    QStringList ids;
    for (const JournalEntry& entry : journal()) ids << entry.id;
    ids.sort();
    return ids;
  }

  // Members are destroyed in reverse order: the subscriptions go before the container, and the
  // container before the preferences whose store it was given. Keep this order when adding
  // members.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(AssetsControllerTest, PendingPostsEachMonthOnceInWholeCentsAndAgainPostsNothing) {
  store({asset("pc", {2024, 6, 20}, 1000, 3)});
  // Bought on 20 June, the asset still gets June in full. June to September is four shares of
  // 27.78, or 111.12.
  ASSERT_TRUE(waitFor(controller().postPending({2024, 9, 10})));
  EXPECT_EQ(entryIds(), (QStringList{"je-dep-pc-2024-6", "je-dep-pc-2024-7", "je-dep-pc-2024-8", "je-dep-pc-2024-9"}));
  for (const JournalEntry& entry : journal()) {
    EXPECT_EQ(entry.date, endOfMonth(entry.date));
    EXPECT_EQ(entry.lines.at(0).account, "5800");
    EXPECT_EQ(entry.lines.at(0).debit, 27.78);
    EXPECT_EQ(entry.lines.at(1).account, "0900");
    EXPECT_EQ(entry.lines.at(1).credit, 27.78);
  }
  EXPECT_EQ(stored("pc").depreciatedThrough, QDate(2024, 9, 1));
  EXPECT_EQ(stored("pc").accumulated, 111.12);

  // A later day in the same month makes nothing new due.
  ASSERT_TRUE(waitFor(controller().postPending({2024, 9, 30})));
  EXPECT_EQ(journal().size(), 4);

  // Three idle months later only those three are added.
  ASSERT_TRUE(waitFor(controller().postPending({2024, 12, 1})));
  EXPECT_EQ(journal().size(), 7);
  EXPECT_TRUE(entryIds().contains("je-dep-pc-2024-12"));
  // Seven shares of 27.78. Adding them without rounding to cents could miss this exact comparison.
  EXPECT_EQ(stored("pc").accumulated, 194.46);
}

TEST_F(AssetsControllerTest, TwoPostingsAtOnceWriteEachMonthOnce) {
  store({asset("pc", {2024, 1, 1}, 1000, 7)});
  // Both calls start before either is waited for, so they overlap on the same three months. Each
  // must report success, and the total must stay at 3 * 11.90 = 35.70.
  Future<bool> first = controller().postPending({2024, 3, 1});
  Future<bool> second = controller().postPending({2024, 3, 1});
  EXPECT_TRUE(waitFor(first));
  EXPECT_TRUE(waitFor(second));
  EXPECT_EQ(entryIds(), (QStringList{"je-dep-pc-2024-1", "je-dep-pc-2024-2", "je-dep-pc-2024-3"}));
  EXPECT_EQ(stored("pc").accumulated, 35.70);
}

TEST_F(AssetsControllerTest, AForcedMonthFillsTheMonthsBeforeItEachWithItsOwnEntry) {
  FixedAsset throughJune = asset("pc", {2024, 1, 15}, 1000, 3);
  // The asset is posted through June, so forcing September has to add July and August as well.
  // Otherwise the accumulated amount would cover months that have no entry.
  throughJune.depreciatedThrough = QDate(2024, 6, 1);
  throughJune.accumulated = throughJune.accumulatedThrough({2024, 6, 1});
  FixedAsset land = asset("land", {2020, 5, 1}, 50000, 0);
  land.category = AssetCategory::land;
  FixedAsset later = asset("later", {2024, 10, 2}, 500, 5);
  FixedAsset sold = asset("sold", {2023, 1, 1}, 900, 3);
  sold.isDisposed = true;
  store({throughJune, land, later, sold});

  ASSERT_TRUE(waitFor(controller().postMonth({2024, 9, 1})));
  // Land gets one entry of zero for the forced month only, which marks it as posted. The asset
  // bought in October and the disposed one get none.
  EXPECT_EQ(entryIds(), (QStringList{"je-dep-land-2024-9", "je-dep-pc-2024-7", "je-dep-pc-2024-8", "je-dep-pc-2024-9"}));
  EXPECT_EQ(stored("pc").accumulated, throughJune.accumulatedThrough({2024, 9, 1}));
  EXPECT_EQ(stored("pc").depreciatedThrough, QDate(2024, 9, 1));
  for (const JournalEntry& entry : journal())
    if (entry.id.startsWith("je-dep-land")) {
      EXPECT_EQ(entry.lines.at(0).debit, 0.0);
    }
  EXPECT_EQ(stored("land").depreciatedThrough, QDate(2024, 9, 1));
  EXPECT_FALSE(stored("later").depreciatedThrough.has_value());
}

TEST_F(AssetsControllerTest, RepairRewritesOnlyValuesMoreThanHalfACentOff) {
  FixedAsset near = asset("near", {2024, 1, 1}, 1000, 3);
  near.depreciatedThrough = QDate(2024, 2, 1);
  // Two months at 27.78 make 55.56. An excess of 0.004 is under half a cent and stays as stored,
  // while 0.006 is over it and is rewritten, even though that asset is disposed.
  near.accumulated = 55.56 + 0.004;
  FixedAsset off = asset("off", {2024, 1, 1}, 1000, 3);
  off.depreciatedThrough = QDate(2024, 2, 1);
  off.accumulated = 55.56 + 0.006;
  off.isDisposed = true;
  store({near, off});
  ASSERT_TRUE(waitFor(controller().repair({near, off})));
  EXPECT_EQ(stored("near").accumulated, near.accumulated);
  EXPECT_EQ(stored("off").accumulated, 55.56);
  EXPECT_TRUE(journal().isEmpty());
}

// Posted through the life's last month while the remainder was left to the
// month after it: the repair brings that month's entry and the register to
// the base together.
TEST_F(AssetsControllerTest, RepairPostsTheLifesLastMonthAgainWithItsRemainder) {
  FixedAsset ended = asset("ended", {2017, 1, 1}, 1000, 7);
  ended.depreciatedThrough = QDate(2023, 12, 1);
  // 84 shares of 11.90 make 999.60, which is 0.40 short of the cost. The other asset is 48 months
  // in, where the schedule says 571.20 and not the stored 560.
  ended.accumulated = 999.60;
  FixedAsset midway = asset("midway", {2017, 1, 1}, 1000, 7);
  midway.depreciatedThrough = QDate(2020, 12, 1);
  midway.accumulated = 560;
  store({ended, midway});
  for (const FixedAsset& each : {ended, midway}) {
    // For the ended asset the posting function would already give 12.30, so both sides are set to
    // 11.90 to recreate the entry that needs repair. Debit and credit change together to keep the
    // entry balanced.
    JournalEntry posted = posting::forDepreciation(each, *each.depreciatedThrough);
    posted.lines[0].debit = posted.lines[1].credit = 11.90;
    waitFor(container->read(journalRepositoryProvider)->upsert(posted));
  }
  ASSERT_TRUE(waitFor(controller().repair({ended, midway})));
  EXPECT_EQ(stored("ended").accumulated, 1000);
  EXPECT_EQ(stored("midway").accumulated, 571.20);
  QHash<QString, double> debits;
  for (const JournalEntry& entry : journal()) debits[entry.id] = entry.lines.at(0).debit;
  // The repaired entry keeps its identifier, and its amount rises by the missing 0.40.
  EXPECT_EQ(debits.value("je-dep-ended-2023-12"), 12.30);
  EXPECT_EQ(debits.value("je-dep-midway-2020-12"), 11.90) << "an entry of a month inside the life stays";
}

TEST_F(AssetsControllerTest, ImportUpdatesAnAssetOfTheSameNameAndAddsTheRest) {
  FixedAsset laptop = asset("a1", {2023, 1, 1}, 800, 5);
  laptop.name = QStringLiteral("Laptop");
  store({laptop});
  // The name differs in case and surrounding spaces and still has to match. The stored id and name
  // stay, while cost, life and purchase day come from the import. The category other says nothing
  // definite, so it must not replace equipment.
  FixedAsset again = asset("new-1", {2023, 2, 1}, 900, 4);
  again.name = QStringLiteral("  laptop ");
  again.category = AssetCategory::other;
  ASSERT_TRUE(waitFor(controller().importAssets({again, asset("new-2", {2024, 1, 1}, 300, 5)})));
  drainEvents();
  EXPECT_EQ(container->read(assetsStreamProvider).requireValue().size(), 2);
  const FixedAsset merged = stored("a1");
  EXPECT_EQ(merged.name, "Laptop");
  EXPECT_EQ(merged.category, AssetCategory::equipment);
  EXPECT_EQ(merged.cost, 900);
  EXPECT_EQ(merged.usefulLifeYears, 4);
  EXPECT_EQ(merged.purchaseDate, QDate(2023, 2, 1));
}

TEST_F(AssetsControllerTest, TheAutomaticRunPostsThroughLastMonthOnceAndNeverTheCurrentMonth) {
  const QDate thisMonth = startOfMonth(QDate::currentDate());
  // The purchase falls on the tenth of the month four months back. A share is 1200 / 60 = 20, so
  // four whole months give 80. The dates follow the current day because the automatic run does
  // too.
  store({asset("pc", thisMonth.addMonths(-4).addDays(9), 1200, 5)});
  listening.push_back(container->listen(autoDepreciationProvider, {}));
  // No controller call is made here. Listening starts the run, so the test waits until the stored
  // asset shows a posted month.
  runEventsUntil([&] { return stored("pc").depreciatedThrough.has_value(); });
  drainEvents();
  QStringList expected;
  for (int back = 4; back >= 1; --back) {
    const QDate month = thisMonth.addMonths(-back);
    expected << QStringLiteral("je-dep-pc-%1-%2").arg(month.year()).arg(month.month());
  }
  // Sorted as text to match entryIds(), since month 10 would otherwise come after month 9.
  expected.sort();
  EXPECT_EQ(entryIds(), expected);
  EXPECT_EQ(stored("pc").depreciatedThrough, thisMonth.addMonths(-1));
  EXPECT_EQ(stored("pc").accumulated, 80.0);

  // Another change of the list finds nothing due.
  store({asset("other", thisMonth.addDays(1), 100, 5)});
  drainEvents();
  EXPECT_EQ(journal().size(), 4);
}

}  // namespace
}  // namespace vt
