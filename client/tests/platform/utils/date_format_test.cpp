/*
 * Checks how dates become text and how the bounds of a month are found, using tables of fixed
 * dates. Display and ISO forms are compared character by character, month ends are taken in leap
 * and common years, and month names are tried under the locale codes en, sq and sr. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/utils/date_format.h"

namespace vt {

TEST(DateFormat, WritesDayMonthYearWithPointsAndIsoDates) {
  const QDate day(2024, 3, 5);
  EXPECT_EQ(formatDate(day), "05.03.2024");
  EXPECT_EQ(formatDateTime(QDateTime(day, QTime(9, 7))), "05.03.2024 09:07");
  // Seconds are cut off and not rounded: 21:45:59 stays 21:45.
  EXPECT_EQ(formatDateTime(QDateTime(day, QTime(21, 45, 59))), "05.03.2024 21:45");
  EXPECT_EQ(isoDate(day), "2024-03-05");
  // A year below 1000 is padded to four digits, so 987 is written 0987.
  EXPECT_EQ(formatDate(QDate(987, 12, 31)), "31.12.0987");
}

TEST(DateFormat, StartAndEndOfMonth) {
  struct Case {
    QDate day;
    QDate start;
    QDate end;
  };
  // February ends on the 29th in 2024 and on the 28th in 2023. 2100 has 28 days as well, since a
  // century year is a leap year only when 400 divides it.
  const Case cases[] = {
      {QDate(2024, 2, 1), QDate(2024, 2, 1), QDate(2024, 2, 29)},
      {QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 2, 29)},
      {QDate(2023, 2, 14), QDate(2023, 2, 1), QDate(2023, 2, 28)},
      {QDate(2100, 2, 10), QDate(2100, 2, 1), QDate(2100, 2, 28)},
      {QDate(2024, 12, 1), QDate(2024, 12, 1), QDate(2024, 12, 31)},
      {QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31)},
      {QDate(2024, 1, 31), QDate(2024, 1, 1), QDate(2024, 1, 31)},
      {QDate(2024, 4, 15), QDate(2024, 4, 1), QDate(2024, 4, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startOfMonth(c.day), c.start) << c.day.toString().toStdString();
    EXPECT_EQ(endOfMonth(c.day), c.end) << c.day.toString().toStdString();
  }
}

TEST(DateFormat, MonthNamesInTheThreeLanguagesWithSerbianInLatinScript) {
  struct Case {
    const char* locale;
    QDate day;
    QString month;
    QString dayMonth;
  };
  // Only the Serbian form with a year ends in a point, "mart 2024."; its form with a day has none.
  const Case cases[] = {
      {"en", QDate(2024, 3, 5), "March 2024", "5 March"},
      {"sq", QDate(2024, 3, 5), "mars 2024", "5 mars"},
      {"sr", QDate(2024, 3, 5), "mart 2024.", "5 mart"},
      {"en", QDate(2024, 2, 29), "February 2024", "29 February"},
      {"sq", QDate(2024, 2, 29), "shkurt 2024", "29 shkurt"},
      {"sr", QDate(2024, 2, 29), "februar 2024.", "29 februar"},
      {"sq", QDate(2024, 11, 1), "nëntor 2024", "1 nëntor"},
      {"sq", QDate(2024, 12, 31), "dhjetor 2024", "31 dhjetor"},
      {"sr", QDate(2024, 8, 12), "avgust 2024.", "12 avgust"},
      {"sr", QDate(2025, 1, 9), "januar 2025.", "9 januar"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatMonth(c.day, c.locale), c.month) << c.locale;
    EXPECT_EQ(formatDayMonth(c.day, c.locale), c.dayMonth) << c.locale;
  }
}

}  // namespace vt
