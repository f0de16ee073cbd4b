/*
 * Reads dates and times as text and checks the values that come back, first from bare strings and
 * then from a JSON row through a RowReader. Three outcomes are kept apart: a value, no value for
 * null, and std::invalid_argument for text that names no day or time. Endless values differ by
 * type, since an endless day is present but invalid, while an endless time is absent.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/data/stored_day.h"

namespace vt {

// Days and times stored before their columns were bounded to the years 1900
// to 9999 read as stored; what is no day or time at all is still refused.
TEST(StoredDay, EndlessAndFarDaysReadAsStored) {
  EXPECT_EQ(storedDayOf("2025-03-01"), QDate(2025, 3, 1));
  EXPECT_EQ(storedDayOf("294000-01-01"), QDate(294000, 1, 1));
  // QDate has no year 0, so year -44 is 44 BC and the number carries over unshifted.
  EXPECT_EQ(storedDayOf("0044-03-15 BC"), QDate(-44, 3, 15));
  ASSERT_TRUE(storedDayOf("infinity").has_value());
  EXPECT_FALSE(storedDayOf("infinity")->isValid());
  EXPECT_FALSE(storedDayOf("-infinity")->isValid());
  EXPECT_FALSE(storedDayOf(nullptr).has_value());
  for (const char* wrong : {"294000-13-01", "2025-02-30", "yesterday", "infinity BC"})
    EXPECT_THROW(storedDayOf(wrong), std::invalid_argument) << wrong;

  const Json row{{"id", "x"}, {"ends", "infinity"}, {"starts", "-infinity"}, {"bad", 7}};
  const RowReader read(row, "leases");
  EXPECT_FALSE(storedDay(read, "ends").has_value());
  // A required day has no empty optional to return, so an endless one comes back as an invalid
  // QDate, while a missing column throws.
  EXPECT_FALSE(storedRequiredDay(read, "starts").isValid());
  EXPECT_THROW(storedRequiredDay(read, "missing"), std::invalid_argument);
  try {
    storedDay(read, "bad");
    ADD_FAILURE() << "a number is no day";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("leases.bad"), std::string::npos) << error.what();
  }
}

TEST(StoredDay, EndlessAndFarTimesReadAsStored) {
  // An absent time becomes a null QDateTime, so a failed parse shows as an unequal value instead
  // of dereferencing an empty optional.
  const auto utc = [](const std::optional<QDateTime>& at) { return at ? at->toUTC() : QDateTime(); };
  EXPECT_EQ(utc(storedTimeOf("2025-03-01T09:00:00+00:00")), QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC));
  EXPECT_EQ(utc(storedTimeOf("294000-03-15T08:00:00.5+00:00")),
            QDateTime(QDate(294000, 3, 15), QTime(8, 0, 0, 500), Qt::UTC));
  // The offset is subtracted: 09:30 at +01:30 is 08:00 UTC.
  EXPECT_EQ(utc(storedTimeOf("294000-03-15T09:30:00+01:30")),
            QDateTime(QDate(294000, 3, 15), QTime(8, 0), Qt::UTC));
  EXPECT_EQ(utc(storedTimeOf("0044-03-15T10:00:00+00:00 BC")),
            QDateTime(QDate(-44, 3, 15), QTime(10, 0), Qt::UTC));
  EXPECT_EQ(storedTimeOf("294000-03-15T08:00:00+00:00")->timeSpec(), Qt::LocalTime);
  EXPECT_FALSE(storedTimeOf("infinity").has_value());
  EXPECT_FALSE(storedTimeOf("-infinity").has_value());
  EXPECT_FALSE(storedTimeOf(nullptr).has_value());
  for (const char* wrong : {"294000-03-15T25:00:00+00:00", "294000-02-30T08:00:00Z", "later"})
    EXPECT_THROW(storedTimeOf(wrong), std::invalid_argument) << wrong;
}

}  // namespace vt
