/*
 * Checks the number on the deadline bell, its tooltip, and the filing flags that decide which
 * calendar deadlines a company has. The count takes the time of day into account, merges deadlines
 * shared by several companies and adds agreement instalments. Small calendars written as lambdas
 * stand in for the real one, so the expected numbers follow from the dates given here. The flags
 * are checked against shared examples that encode staff and leases as short strings.
 */
#include <gtest/gtest.h>

#include "features/deadlines/domain/deadline_count.h"
#include "filing_flag_examples.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sr.h"
#include "shell/deadline_bell.h"

namespace vt {
namespace {

const QDate kToday(2026, 3, 10);

QDateTime at(const QDate& date, int hour) { return QDateTime(date, QTime(hour, 0)); }

// The time runs from now to midnight at the start of the date. At 21:00 today that is minus 21
// hours, which truncates to 0, so a deadline counts as today's until the day ends. Rounding down
// would give -1.
TEST(WholeDaysUntil, TruncatesTheTimeLeftTowardZero) {
  const struct {
    QDate date;
    int hour;
    int days;
  } cases[] = {
      {kToday, 21, 0},               // later today, in the evening
      {kToday.addDays(-1), 0, -1},   // yesterday, even at midnight
      {kToday.addDays(6), 9, 5},     // less than six whole days remain
      {kToday.addDays(6), 0, 6},     // exactly six days at midnight
      {kToday.addDays(1), 23, 0},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(wholeDaysUntil(at(kToday, each.hour), each.date), each.days) << each.date.toString().toStdString() << " " << each.hour;
  }
}

TEST(UpcomingDeadlines, CountsEachCodeAndPeriodOnceAcrossCompanies) {
  // A calendar with the VAT return on the 15th of every month for VAT payers.
  const TaxCalendar calendar = [](const QDate& month, const FilingFlags& flags) {
    QList<Deadline> deadlines;
    if (flags.vat)
      deadlines << Deadline{.code = QStringLiteral("TV"), .date = QDate(month.year(), month.month(), 15),
                            .period = month.addMonths(-1).toString(QStringLiteral("MM/yyyy"))};
    return deadlines;
  };
  const FilingFlags vatPayer{.vat = true};
  const QDateTime now = at(QDate(2026, 3, 12), 18);
  // Both companies owe the same TV for 02/2026, so it counts once. From 18:00 on the 12th to the
  // 15th, two whole days remain.
  EXPECT_EQ(countUpcomingDeadlines(now, {}, {vatPayer, vatPayer}, calendar), 1);
  EXPECT_EQ(countUpcomingDeadlines(now, {}, {FilingFlags{}}, calendar), 0);
  // On the 16th this month's return has passed and the next, on 15 April, is too far off.
  EXPECT_EQ(countUpcomingDeadlines(at(QDate(2026, 3, 16), 8), {}, {vatPayer}, calendar), 0);

  // Next month's deadlines count too, from the last days of this one.
  const TaxCalendar firstOfMonth = [](const QDate& month, const FilingFlags&) {
    return QList<Deadline>{Deadline{.code = QStringLiteral("WM"), .date = QDate(month.year(), month.month(), 1),
                                    .period = month.toString(QStringLiteral("MM/yyyy"))}};
  };
  // The next month may lie in the next year: from 29 December at 10:00, 1 January 2027 is two
  // whole days away.
  EXPECT_EQ(countUpcomingDeadlines(at(QDate(2026, 12, 29), 10), {}, {FilingFlags{}}, firstOfMonth), 1);

  const QList<Deadline> instalments = {
      {.code = QStringLiteral("ATK"), .title = QStringLiteral("Kësti 1"), .date = QDate(2026, 3, 13)},
      {.code = QStringLiteral("ATK"), .title = QStringLiteral("Kësti 1"), .date = QDate(2026, 3, 13)},
      {.code = QStringLiteral("ATK"), .title = QStringLiteral("Kësti 2"), .date = QDate(2026, 3, 14)},
      {.code = QStringLiteral("ATK"), .title = QStringLiteral("Kësti 0"), .date = QDate(2026, 3, 11)},
  };
  // One TV and two instalments. The repeated "Kësti 1" merges, and "Kësti 0" was due yesterday.
  // "Kësti 1" and "Kësti 2" share their code and both lack a period, so those two fields alone
  // cannot tell them apart.
  EXPECT_EQ(countUpcomingDeadlines(now, instalments, {vatPayer, vatPayer}, calendar), 3);
}

// The shared worked examples, for a company among others whose staff and
// leases never count for it; the regime and VAT come from the company.
TEST(FilingFlags, FollowTheSharedWorkedExamples) {
  const Company company{.id = QStringLiteral("c1"), .isVatRegistered = false, .legalForm = QStringLiteral("B.I.")};
  for (const auto& example : filing_flag_examples::kExamples) {
    QList<Employee> employees{Employee{.companyId = QStringLiteral("c2")}};
    // One letter stands for one employee; 'a' means active, anything else inactive.
    for (const char* letter = example.employees; *letter != '\0'; ++letter)
      employees << Employee{.companyId = QStringLiteral("c1"), .isActive = *letter == 'a'};
    QList<RentContract> rents{RentContract{.companyId = QStringLiteral("c2")}};
    // Two letters stand for one lease: 'a' first means active, 'w' second means it withholds. The
    // string needs an even length, or the step of two would jump over its end.
    for (const char* pair = example.rents; *pair != '\0'; pair += 2)
      rents << RentContract{.companyId = QStringLiteral("c1"), .withholds = pair[1] == 'w', .isActive = pair[0] == 'a'};
    EXPECT_EQ(filingFlags(company, employees, rents), (FilingFlags{.payroll = example.payroll, .rent = example.rent}))
        << example.employees << " / " << example.rents;
  }
  // Staff who have all left still leave payroll on. The company's other fields keep their
  // defaults, which give the corporate and VAT flags.
  const QList<Employee> left{Employee{.companyId = QStringLiteral("c2"), .isActive = false}};
  EXPECT_EQ(filingFlags(Company{.id = QStringLiteral("c2")}, left, {}),
            (FilingFlags{.payroll = true, .corporate = true, .vat = true}));
}

TEST(DeadlineBellTooltip, ChoosesTheCountedForm) {
  const AppL10nEn en;
  const AppL10nSr sr;
  EXPECT_EQ(deadlineBellTooltip(en, 0), "No deadline in the next days");
  EXPECT_EQ(deadlineBellTooltip(en, 1), "1 deadline in the next 5 days");
  EXPECT_EQ(deadlineBellTooltip(en, 3), "3 deadlines in the next 5 days");
  EXPECT_EQ(deadlineBellTooltip(sr, 3), "3 roka u narednih 5 dana");
  EXPECT_EQ(deadlineBellTooltip(sr, 12), "12 rokova u narednih 5 dana");
}

}  // namespace
}  // namespace vt
