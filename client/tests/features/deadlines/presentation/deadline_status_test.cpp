#include "features/deadlines/presentation/deadline_status.h"

#include <gtest/gtest.h>

#include "features/deadlines/domain/kosovo_calendar.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"

namespace vt {
namespace {

// The page counts calendar days from today's date: whatever the hour, the
// day before the due day has a whole day left, the due day itself is due
// today (in the error colour) and lateness starts the day after.
TEST(DeadlineStatus, CalendarDaysFromTodaysDate) {
  const AppL10nEn en;
  const Deadline tv = KosovoCalendar::forMonth(QDate(2025, 3, 1), false, false, false, true).front();
  ASSERT_EQ(tv.date, QDate(2025, 3, 20));
  const struct {
    QDate today;
    DeadlineStatus status;
  } cases[] = {
      {QDate(2025, 3, 10), {"10 days left", StatusTone::muted}},
      {QDate(2025, 3, 15), {"5 days left", StatusTone::normal}},
      {QDate(2025, 3, 19), {"1 day left", StatusTone::normal}},
      {QDate(2025, 3, 20), {"Due today", StatusTone::error}},
      {QDate(2025, 3, 21), {"1 day overdue", StatusTone::error}},
  };
  for (const auto& each : cases)
    EXPECT_EQ(calendarStatus(en, tv, false, each.today), each.status) << each.today.toString().toStdString();
  EXPECT_EQ(calendarStatus(en, tv, true, QDate(2025, 3, 25)), (DeadlineStatus{"✓", StatusTone::done}));
  EXPECT_EQ(calendarStatus(AppL10nSq(), tv, false, QDate(2025, 3, 18)).text, QStringLiteral("2 ditë"));
}

TEST(DeadlineStatus, InstalmentsCountCalendarDaysAcrossTheClockChange) {
  const AppL10nEn en;
  // Kosovo moves its clocks on 30 March 2025: still whole days.
  const Instalment due{.n = 1, .due = QDate(2025, 3, 31), .amount = 10};
  EXPECT_EQ(instalmentStatus(en, due, QDate(2025, 3, 29)).text, QStringLiteral("2 days left"));
  EXPECT_EQ(instalmentStatus(en, due, QDate(2025, 3, 31)).text, QStringLiteral("Due today"));
  EXPECT_EQ(instalmentStatus(en, due, QDate(2025, 4, 1)), (DeadlineStatus{"1 day overdue", StatusTone::error}));
  Instalment paid = due;
  paid.paidOn = QDate(2025, 4, 2);
  EXPECT_EQ(instalmentStatus(en, paid, QDate(2025, 4, 9)), (DeadlineStatus{"Paid 02.04.2025", StatusTone::done}));
}

TEST(DeadlineStatus, PercentagesReadBackAsStored) {
  const struct {
    double percent;
    const char* text;
  } cases[] = {{20, "20"}, {12.5, "12.5"}, {12.25, "12.25"}, {0, "0"}, {100, "100"}};
  for (const auto& each : cases) EXPECT_EQ(percentText(each.percent), QString::fromLatin1(each.text));
}

}  // namespace
}  // namespace vt
