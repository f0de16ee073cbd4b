/*
 * Checks the depreciation schedule of a fixed asset and the methods that read or copy its state.
 * The schedule comes from cost, residual value, life and purchase month: an equal rounded share
 * each month, with the last month of the life taking what is left. The stored accumulated amount
 * and last posted month do not change that schedule, but they decide which months are still due. A
 * caller posts by asking monthsDue, taking amountFor for each month, and storing
 * accumulatedThrough with that month. One test walks this path over many generated assets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "features/assets/domain/depreciation_plan.h"
#include "features/assets/domain/fixed_asset.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// The default purchase day is the last of November, so tests that leave it alone also cover a
// purchase month counted in full and a schedule that soon crosses into a new year.
FixedAsset asset(double cost, int years, double residual = 0, QDate bought = QDate(2023, 11, 30)) {
  return FixedAsset{
      .id = QStringLiteral("a1"),
      .companyId = QStringLiteral("c1"),
      .name = QStringLiteral("Laptop"),
      .purchaseDate = bought,
      .cost = cost,
      .usefulLifeYears = years,
      .category = AssetCategory::equipment,
      .account = QStringLiteral("0500"),
      .residualValue = residual,
  };
}

// The first day of month number n of the schedule (1 = purchase month).
QDate monthNo(const FixedAsset& a, int n) {
  // Counting starts from the first of the month so that addMonths never has to shorten a day, as
  // it would from the 30th into February. Zero and negative numbers give months before the
  // purchase.
  return QDate(a.purchaseDate.year(), a.purchaseDate.month(), 1).addMonths(n - 1);
}

}  // namespace

TEST(FixedAsset, TheLifesLastMonthTakesTheRemainder) {
  struct Case {
    double cost;
    int years;
    double residual;
    double monthly;
    double yearly;
    double lastAmount;  // of the life's last month
  };
  // 1000 / 36 rounds to 27.78, and 35 of those make 972.30, which leaves 27.70. Yearly is twelve
  // rounded shares: 12 * 27.78 = 333.36. For 17.70 over 60 months the share 0.295 rounds up to
  // 0.30, and 59 of those would already reach the base. The running total therefore stops at
  // 17.69, which keeps one cent for month 60.
  const Case cases[] = {
      {1000, 3, 0, 27.78, 333.36, 27.70},
      {1000, 7, 0, 11.90, 142.80, 12.30},
      {18500, 5, 0, 308.33, 3699.96, 308.53},
      {1000, 3, 100, 25.00, 300.00, 25.00},
      {0.73, 23, 0, 0, 0, 0.73},     // a share that rounds to 0.00
      {17.70, 5, 0, 0.30, 3.60, 0.01},  // a share rounded up: a cent is left for the last month
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cost << " over " << c.years << " residual " << c.residual);
    const FixedAsset a = asset(c.cost, c.years, c.residual);
    const int life = c.years * 12;
    EXPECT_DOUBLE_EQ(a.monthly(), c.monthly);
    EXPECT_DOUBLE_EQ(a.yearly(), c.yearly);
    EXPECT_DOUBLE_EQ(a.base(), c.cost - c.residual);
    EXPECT_EQ(a.amountFor(monthNo(a, 0)), 0);
    EXPECT_EQ(a.accumulatedThrough(monthNo(a, -5)), 0);
    for (int n = 1; n < life; ++n) {
      // Months in which the total is already held one cent below the base are passed over, as they
      // may take less than a full share. With 17.70, month 58 ends at 17.40 and month 59 takes
      // only 0.29.
      if (a.accumulatedThrough(monthNo(a, n)) < a.base() - 0.01) {
        EXPECT_DOUBLE_EQ(a.amountFor(monthNo(a, n)), c.monthly) << "month " << n;
      }
    }
    EXPECT_DOUBLE_EQ(a.amountFor(monthNo(a, life)), c.lastAmount);
    EXPECT_DOUBLE_EQ(a.accumulatedThrough(monthNo(a, life)), c.cost - c.residual);
    EXPECT_EQ(a.amountFor(monthNo(a, life + 1)), 0);
  }
}

// Posting every month due, from the purchase on, reaches the base in exactly
// the life's months; the assets are spread like a register's: cents from
// 0.01 to 50,000, lives of 1 to 40 years, some with a residual value.
TEST(FixedAsset, PostingTheWholeLifeReachesTheBaseInItsLastMonth) {
  // The fixed seed repeats the same number sequence on each run, so a failure can be reproduced.
  // Unsigned arithmetic wraps by definition, and the low bits are shifted away because they vary
  // least in this kind of generator.
  std::uint32_t seed = 20240611;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  int longerThanTheLife = 0;
  for (int i = 0; i < 2000; ++i) {
    // Every fourth asset costs 3.00 at most, which brings in shares that round to 0.00 or round up
    // noticeably. The residual is drawn below the cost in cents, so something is left to
    // depreciate.
    const double cost = (1 + next(i % 4 == 0 ? 300 : 5000000)) / 100.0;
    const double residual = i % 7 == 0 ? next(static_cast<std::uint32_t>(std::lround(cost * 100))) / 100.0 : 0;
    const FixedAsset a = asset(cost, 1 + next(40), residual, QDate(2000 + next(25), 1 + next(12), 1 + next(28)));
    const int life = a.usefulLifeYears * 12;
    SCOPED_TRACE(testing::Message() << a.cost << " over " << a.usefulLifeYears << " residual " << a.residualValue);
    FixedAsset posted = a;
    double ledger = 0;
    // The end month lies 24 months past the life, so the list has to stop by itself. The ledger is
    // rounded to cents after each addition, which keeps floating point error from building up.
    for (const QDate& month : a.monthsDue(monthNo(a, life + 24))) {
      EXPECT_GT(a.amountFor(month), 0);
      ledger = cents(ledger + a.amountFor(month));
      posted = posted.copyWith({.accumulated = a.accumulatedThrough(month), .depreciatedThrough = month});
    }
    if (a.base() <= 0) continue;
    EXPECT_DOUBLE_EQ(ledger, a.base());
    EXPECT_DOUBLE_EQ(posted.accumulated, a.base());
    EXPECT_EQ(posted.depreciatedThrough, monthNo(a, life));
    // The month before the last must still be short of the base. Together with the check above,
    // this rules out a schedule that finishes early.
    EXPECT_LT(a.accumulatedThrough(monthNo(a, life - 1)), a.base());
    EXPECT_TRUE(posted.isFullyDepreciated());
    EXPECT_TRUE(posted.monthsDue(monthNo(a, life + 24)).isEmpty());
    if (a.amountFor(monthNo(a, life + 1)) != 0) ++longerThanTheLife;
  }
  EXPECT_EQ(longerThanTheLife, 0);
}

TEST(FixedAsset, PurchaseMonthIsMonthOneWhateverTheDay) {
  const FixedAsset lastDay = asset(1000, 3, 0, QDate(2023, 11, 30));
  const FixedAsset nextFirst = asset(1000, 3, 0, QDate(2023, 12, 1));
  EXPECT_DOUBLE_EQ(lastDay.accumulatedThrough(QDate(2023, 11, 1)), 27.78);
  EXPECT_DOUBLE_EQ(lastDay.amountFor(QDate(2023, 11, 15)), 27.78);
  // One day later, on 1 December, is a different purchase month, so November has no amount for
  // this asset.
  EXPECT_EQ(nextFirst.amountFor(QDate(2023, 11, 30)), 0);
  EXPECT_DOUBLE_EQ(nextFirst.amountFor(QDate(2023, 12, 31)), 27.78);
  // January's month before is December of the previous year.
  EXPECT_DOUBLE_EQ(nextFirst.amountFor(QDate(2024, 1, 1)), 27.78);
  EXPECT_DOUBLE_EQ(nextFirst.accumulatedThrough(QDate(2024, 1, 1)), 55.56);
}

TEST(FixedAsset, NothingIsEverDueForLandOrAResidualAboveCost) {
  // A life of 0 years must give no share at all, not a division by zero. The other asset has a
  // base of 1000 - 1200 = -200, so it counts as fully depreciated from the start, whereas land
  // keeps its full base and does not.
  FixedAsset land = asset(50000, 0);
  land.category = AssetCategory::land;
  const FixedAsset overResidual = asset(1000, 3, 1200);
  for (const FixedAsset& a : {land, overResidual}) {
    EXPECT_LE(a.monthly(), 0);
    EXPECT_EQ(a.accumulatedThrough(QDate(2030, 1, 1)), 0);
    EXPECT_TRUE(a.monthsDue(QDate(2030, 1, 1)).isEmpty());
  }
  EXPECT_EQ(land.yearly(), 0);
  EXPECT_FALSE(land.isFullyDepreciated());
  EXPECT_TRUE(overResidual.isFullyDepreciated());
}

TEST(FixedAsset, MonthsDueRunFromAfterThePostedMonthToTheEndMonth) {
  const FixedAsset fresh = asset(1000, 3, 0, QDate(2024, 10, 15));
  // The day of the end date is ignored: 20 January includes the whole of January, and 30 September
  // ends before the October purchase.
  EXPECT_EQ(fresh.monthsDue(QDate(2025, 1, 20)),
            (QList<QDate>{QDate(2024, 10, 1), QDate(2024, 11, 1), QDate(2024, 12, 1), QDate(2025, 1, 1)}));
  EXPECT_TRUE(fresh.monthsDue(QDate(2024, 9, 30)).isEmpty());

  // 83.34 is three shares of 27.78, for October to December.
  const FixedAsset throughDecember =
      fresh.copyWith({.accumulated = 83.34, .depreciatedThrough = QDate(2024, 12, 1)});
  EXPECT_EQ(throughDecember.monthsDue(QDate(2025, 2, 10)), (QList<QDate>{QDate(2025, 1, 1), QDate(2025, 2, 1)}));
  EXPECT_TRUE(throughDecember.monthsDue(QDate(2024, 12, 31)).isEmpty());
  EXPECT_TRUE(throughDecember.monthsDue(QDate(2024, 11, 5)).isEmpty());
  EXPECT_TRUE(throughDecember.copyWith({.isDisposed = true}).monthsDue(QDate(2025, 2, 10)).isEmpty());
}

// An asset stored with a purchase day of "infinity" reads with no purchase
// day: it was never bought, so nothing falls due nor is forced.
TEST(FixedAsset, NoMonthIsDueWithoutAPurchaseDay) {
  const FixedAsset never = asset(1000, 3, 0, QDate());
  EXPECT_TRUE(never.monthsDue(QDate(2025, 1, 20)).isEmpty());
  EXPECT_TRUE(depreciation::monthsToForce(never, QDate(2025, 1, 1)).isEmpty());
}

TEST(FixedAsset, MonthsDueEndWithTheLifesLastMonth) {
  const FixedAsset a = asset(1000, 7);
  // 83 shares of 11.90 make 987.70, so month 84 takes 12.30 although the end asked for is month
  // 100.
  const FixedAsset through83 = a.copyWith({.accumulated = 987.70, .depreciatedThrough = monthNo(a, 83)});
  EXPECT_EQ(through83.monthsDue(monthNo(a, 100)), QList<QDate>{monthNo(a, 84)});
  EXPECT_DOUBLE_EQ(through83.amountFor(monthNo(a, 84)), 12.30);
  const FixedAsset through84 = a.copyWith({.accumulated = 1000, .depreciatedThrough = monthNo(a, 84)});
  EXPECT_TRUE(through84.isFullyDepreciated());
  EXPECT_TRUE(through84.monthsDue(monthNo(a, 100)).isEmpty());

  // Months without an amount are passed over, not posted.
  const FixedAsset tiny = asset(0.73, 23);
  // 23 years are 276 months. The share rounds to 0.00, so nothing is due through month 275 and
  // month 276 takes the whole 0.73.
  EXPECT_TRUE(tiny.monthsDue(monthNo(tiny, 275)).isEmpty());
  EXPECT_EQ(tiny.monthsDue(monthNo(tiny, 300)), QList<QDate>{monthNo(tiny, 276)});
}

TEST(FixedAsset, StoredAccumulatedDrivesBookValueButNotTheSchedule) {
  // The full base is stored as accumulated with no posted month. That alone ends the months due,
  // while amountFor still answers from the schedule.
  const FixedAsset drifted = asset(1000, 3).copyWith({.accumulated = 1000});
  EXPECT_EQ(drifted.bookValue(), 0);
  EXPECT_TRUE(drifted.isFullyDepreciated());
  EXPECT_TRUE(drifted.monthsDue(QDate(2024, 6, 1)).isEmpty());
  EXPECT_DOUBLE_EQ(drifted.amountFor(QDate(2024, 1, 1)), 27.78);
  EXPECT_DOUBLE_EQ(asset(1000, 3).copyWith({.accumulated = 27.78}).bookValue(), 972.22);
}

TEST(FixedAsset, CopyWithKeepsWhatIsLeftOutAndClearServiceWins) {
  FixedAsset car = asset(18500, 5);
  car.plate = QStringLiteral("01-123-AB");
  car.seats = 5;
  car.serviceUntil = QDate(2025, 3, 10);
  car.serviceNote = QStringLiteral("Brakes");
  car.soldPrice = 9000;

  const FixedAsset kept = car.copyWith({.odometer = 42000});
  EXPECT_EQ(kept.odometer, 42000);
  // The whole object is compared, so a field that copyWith forgot to carry over would show up
  // here.
  FixedAsset expected = car;
  expected.odometer = 42000;
  EXPECT_EQ(kept, expected);

  // A note and a date are passed together with clearService, and both must still end up empty. The
  // buyer set in the same call is kept.
  const FixedAsset cleared = car.copyWith({.serviceNote = QStringLiteral("Tyres"),
                                           .serviceUntil = QDate(2025, 4, 1),
                                           .soldTo = QStringLiteral("Buyer"),
                                           .clearService = true});
  EXPECT_FALSE(cleared.serviceUntil);
  EXPECT_EQ(cleared.serviceNote, QString());
  EXPECT_EQ(cleared.soldTo, QStringLiteral("Buyer"));
  EXPECT_EQ(cleared.soldPrice, 9000);
  EXPECT_EQ(cleared.plate, car.plate);
  EXPECT_EQ(cleared.seats, 5);
}

TEST(FixedAsset, TitleAndService) {
  FixedAsset car = asset(18500, 5);
  EXPECT_EQ(car.title(), QStringLiteral("Laptop"));
  car.plate = QStringLiteral("01-123-AB");
  EXPECT_EQ(car.title(), QStringLiteral("Laptop · 01-123-AB"));

  EXPECT_FALSE(car.inService(QDate(2025, 3, 10)));
  // The service day itself still counts: 10 March is in service, 11 March is not. No start is
  // stored, so earlier days count too.
  car.serviceUntil = QDate(2025, 3, 10);
  EXPECT_TRUE(car.inService(QDate(2025, 3, 1)));
  EXPECT_TRUE(car.inService(QDate(2025, 3, 10)));
  EXPECT_FALSE(car.inService(QDate(2025, 3, 11)));
}

}  // namespace vt
