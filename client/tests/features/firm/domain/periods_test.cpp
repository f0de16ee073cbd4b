/*
 * Checks the conversion between dates and period keys, and the closing month and deadline worked
 * out from a given day.
 */
#include <gtest/gtest.h>

#include "features/firm/domain/periods.h"

namespace vt {
namespace {

// The year is not padded, so 987 gives a three-digit year in its keys.
TEST(Periods, MonthAndQuarterKeys) {
  const struct {
    QDate date;
    const char* month;
    const char* quarter;
  } cases[] = {
      {QDate(2024, 3, 5), "2024-03", "2024-T1"},
      {QDate(2024, 12, 1), "2024-12", "2024-T4"},
      {QDate(2024, 3, 31), "2024-03", "2024-T1"},
      {QDate(2024, 4, 1), "2024-04", "2024-T2"},
      {QDate(987, 10, 9), "987-10", "987-T4"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Periods::monthKey(each.date), QString::fromLatin1(each.month));
    EXPECT_EQ(Periods::quarterKey(each.date), QString::fromLatin1(each.quarter));
  }
}

// The result is the 1st of the month, so 31 March cannot land on a missing 31 February; the
// deadline stays in the given day's own month.
TEST(Periods, ClosingMonthIsTheMonthBeforeAndItsDeadlineThe20th) {
  EXPECT_EQ(Periods::closingMonth(QDate(2025, 1, 15)), QDate(2024, 12, 1));
  EXPECT_EQ(Periods::closingDeadline(QDate(2025, 1, 15)), QDate(2025, 1, 20));
  EXPECT_EQ(Periods::closingMonth(QDate(2024, 3, 31)), QDate(2024, 2, 1));
}

// Month 99 counts on from January 2024: 98 months later is 8 years and 2 months, March 2032.
TEST(Periods, ParseMonthTakesOnlyTheWholeKeyAndRollsTheMonthOver) {
  const struct {
    const char* key;
    std::optional<QDate> month;
  } cases[] = {
      {"2024-03", QDate(2024, 3, 1)},
      {"2024-3", std::nullopt},
      {"2024-03-01", std::nullopt},
      {" 2024-03", std::nullopt},
      {"2024-03 ", std::nullopt},
      {"2024-T1", std::nullopt},
      {"", std::nullopt},
      {"2024-13", QDate(2025, 1, 1)},
      {"2024-00", QDate(2023, 12, 1)},
      {"2024-99", QDate(2032, 3, 1)},
  };
  for (const auto& each : cases) EXPECT_EQ(Periods::parseMonth(QString::fromLatin1(each.key)), each.month) << each.key;
}

}  // namespace
}  // namespace vt
