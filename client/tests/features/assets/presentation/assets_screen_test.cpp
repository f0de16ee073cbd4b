/*
 * Checks which asset cards the screen shows, in what order, and when the button that forces a
 * posting is visible. The assets are stored for a selected company before the screen is built, and
 * widgets are then found by object name. The button depends on whether some asset that is not
 * disposed still needs last month, and it has to follow later changes to the stored list.
 */
#include "features/assets/presentation/assets_screen.h"

#include <QPushButton>

#include "features/assets/data/assets_repository.h"
#include "features/assets/domain/depreciation_plan.h"
#include "features/demo/data/demo_rows.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"

namespace vt {
namespace {

using test::company;

// A life of 0 years makes the asset land, which has no depreciation amount of its own to post.
FixedAsset asset(const char* id, const char* name, QDate bought, int years) {
  return {.id = QString::fromUtf8(id),
          .companyId = "c1",
          .name = QString::fromUtf8(name),
          .purchaseDate = bought,
          .cost = 1200,
          .usefulLifeYears = years,
          .category = years == 0 ? AssetCategory::land : AssetCategory::equipment,
          .account = "0500"};
}

class AssetsScreenTest : public test::ScreenTest {
 protected:
  void open(const QList<FixedAsset>& assets) {
    start({company("c1", "Alfa")}, {demoDayProvider.overrideWithValue(std::nullopt)});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    for (const FixedAsset& each : assets) waitFor(container->read(assetsRepositoryProvider)->upsert(each));
    screen = std::make_unique<AssetsScreen>(*container, *router);
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  // Hidden cards are skipped, and the order is the one in which findChildren returns them. The
  // prefix "assetCard:" has 10 characters, so mid(10) leaves the asset's id.
  QStringList cardOrder() {
    QStringList ids;
    for (AppCard* card : screen->findChildren<AppCard*>())
      if (card->objectName().startsWith("assetCard:") && card->isVisibleTo(screen.get()))
        ids << card->objectName().mid(10);
    return ids;
  }

  std::unique_ptr<AssetsScreen> screen;
};

TEST_F(AssetsScreenTest, TheForcingButtonShowsOnlyWhileAnAssetNeedsLastMonthAndCardsSortByCharacterCodes) {
  const QDate lastMonth = depreciation::lastMonthBefore(QDate::currentDate());
  FixedAsset posted = asset("a", "laptop", lastMonth.addYears(-1), 5);
  // This asset is already posted through last month, so it gives the button no reason to show. The
  // land below has no posted month and does.
  posted.depreciatedThrough = lastMonth;
  posted.accumulated = posted.accumulatedThrough(lastMonth);
  FixedAsset sold = asset("s", "Sold", lastMonth.addYears(-1), 5);
  sold.isDisposed = true;
  open({posted, asset("b", "Zyra", lastMonth.addYears(-1), 0), sold});
  auto* force = screen->findChild<QPushButton*>("assetsPost");
  EXPECT_TRUE(force->isVisibleTo(screen.get())) << "land keeps it until a forced posting marks it";
  // "Z" has a lower character code than "l", so "Zyra" comes before "laptop"; ignoring case would
  // reverse them.
  EXPECT_EQ(cardOrder(), (QStringList{"b", "a"})) << "capitals first, disposed assets left out";

  // Without the land only the posted and the disposed asset remain, and neither needs last month.
  waitFor(container->read(assetsRepositoryProvider)->remove("b"));
  settle();
  EXPECT_FALSE(force->isVisibleTo(screen.get()));
}

}  // namespace
}  // namespace vt
