/*
 * Checks which tax deadlines a month holds for a given set of filing flags. Each deadline is
 * flattened to a line of code, ISO date and period, so a whole month compares as one list, order
 * included. The first test uses cases written here, the second the shared examples in that same
 * line format.
 */
#include "features/deadlines/domain/kosovo_calendar.h"

#include <gtest/gtest.h>

#include "tax_calendar_examples.h"

namespace vt::test {
namespace {

QStringList shown(const QList<Deadline>& deadlines) {
  QStringList lines;
  for (const Deadline& d : deadlines) lines << d.code + ' ' + d.date.toString(Qt::ISODate) + ' ' + d.period;
  return lines;
}

TEST(KosovoCalendarTest, MonthsGiveTheirFilingsMovedOffWeekends) {
  // Any day may name the month. The corporate flag swaps the filings: without it January has IL
  // and March PD, with it they have QL and CD. A date on a weekend moves to the Monday after, even
  // into the next month, as 31 March 2029 does.
  const struct {
    QDate month;
    bool payroll, rent, corporate, vat;
    QStringList expected;
  } cases[] = {
      {QDate(2025, 1, 31), true, true, true, true,
       {"WM 2025-01-15 12/2024", "WR 2025-01-15 12/2024", "QL 2025-01-15 T4/2024", "TV 2025-01-20 12/2024"}},
      {QDate(2025, 1, 1), false, false, false, false, {"IL 2025-01-15 T4/2024"}},
      // 31 March 2029 is a Saturday, 2030 a Sunday.
      {QDate(2029, 3, 5), false, false, true, false, {"CD 2029-04-02 2028"}},
      {QDate(2030, 3, 5), false, false, false, false, {"PD 2030-04-01 2029"}},
      // The 15th of June 2025 is a Sunday, the 20th a Friday.
      {QDate(2025, 6, 1), true, true, false, true,
       {"WM 2025-06-16 05/2025", "WR 2025-06-16 05/2025", "TV 2025-06-20 05/2025"}},
      {QDate(2025, 7, 9), false, false, true, false, {"QL 2025-07-15 T2/2025"}},
      {QDate(2025, 8, 9), false, false, true, false, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown(KosovoCalendar::forMonth(c.month, c.payroll, c.rent, c.corporate, c.vat)), c.expected)
        << c.month.toString(Qt::ISODate).toStdString();
}

// The examples the server's calendar is tested against too.
TEST(KosovoCalendarTest, FollowsTheSharedWorkedExamples) {
  for (const auto& example : tax_calendar_examples::kExamples) {
    const QDate month = QDate::fromString(QString::fromLatin1(example.month), Qt::ISODate);
    const QString expected = QString::fromUtf8(example.expected);
    // Splitting an empty string would give a list with one empty entry, so a month without
    // deadlines is compared with an empty list.
    EXPECT_EQ(shown(KosovoCalendar::forMonth(month, example.payroll, example.rent, example.corporate, example.vat)),
              expected.isEmpty() ? QStringList() : expected.split(QStringLiteral("; ")))
        << example.month;
  }
}

}  // namespace
}  // namespace vt::test
