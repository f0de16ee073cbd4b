/*
 * Checks the conversions between column values in JSON and Qt dates and numbers. Null and missing
 * values have their own results, while text that does not fit is refused by an exception, not
 * turned into a default.
 */
#include <gtest/gtest.h>

#include "platform/data/column_values.h"

namespace vt {

TEST(ColumnValues, IsoOfWritesLocalMidnightAsDateAndOtherInstantsAsUtc) {
  EXPECT_EQ(isoOf(QDate(2024, 5, 1)), "2024-05-01");
  EXPECT_EQ(isoOf(QDateTime(QDate(2024, 5, 1), QTime(0, 0))), "2024-05-01");
  EXPECT_EQ(isoOf(QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC)), "2024-05-01T00:00:00.000Z");
  const QDateTime oneSecondPast(QDate(2024, 5, 1), QTime(0, 0, 1));
  // The expected text comes from the same instant, so the check holds in whichever time zone the
  // machine uses.
  EXPECT_EQ(isoOf(oneSecondPast), oneSecondPast.toUTC().toString(Qt::ISODateWithMs).toStdString());
  EXPECT_TRUE(isoOf(QDate()).is_null());
  EXPECT_TRUE(isoOf(std::optional<QDateTime>()).is_null());
}

TEST(ColumnValues, NumOfReadsNullAsZeroAndRefusesText) {
  EXPECT_EQ(numOf(nullptr), 0.0);
  EXPECT_EQ(numOf(7), 7.0);
  EXPECT_EQ(numOf(2.5), 2.5);
  EXPECT_THROW(numOf("7"), std::invalid_argument);
}

TEST(ColumnValues, DateOfReadsDatesAsLocalAndZonedInstantsAsTheSameInstant) {
  EXPECT_EQ(dateOf("2024-05-01"), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
  const auto utc = dateOf("2024-05-01T10:30:00.000Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc->timeSpec(), Qt::LocalTime);
  EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(10, 30), Qt::UTC));
  EXPECT_EQ(dateOf("2024-05-01T10:30:00+00")->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(10, 30), Qt::UTC));
  EXPECT_FALSE(dateOf(nullptr));
  EXPECT_THROW(dateOf(5), std::invalid_argument);
  EXPECT_THROW(dateOf("yesterday"), std::invalid_argument);
  // Well-formed text is not enough: hour 24 is refused instead of rolling over to the next day,
  // and 30 February fails although 2024 is a leap year.
  for (const char* impossible : {"2024-02-29T25:00:00", "2024-02-29T24:00:00", "2024-02-29 24:00:00+00",
                                 "2024-02-30T10:00:00Z", "2024-02-29T12:60:00"})
    EXPECT_THROW(dateOf(impossible), std::invalid_argument) << impossible;
  EXPECT_EQ(dayOf("2024-02-29"), QDate(2024, 2, 29));
}

}  // namespace vt
