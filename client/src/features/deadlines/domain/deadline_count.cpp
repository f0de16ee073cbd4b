/*
 * Derives which filings a company owes and counts the distinct deadlines close at hand. Candidates
 * from agreements and from the calendar pass the same day window, then go into one set of text
 * keys whose size is the answer. The calendar comes in as a function, so the counting knows no
 * filing dates itself.
 */
#include "features/deadlines/domain/deadline_count.h"

#include <QSet>
#include <algorithm>

namespace vt {
namespace {

constexpr int kWindowDays = 5;

// At 10:00 a date six calendar days ahead counts 5 and is inside; at exactly midnight it counts 6
// and is outside.
bool upcoming(const QDateTime& now, const QDate& date) {
  const int days = wholeDaysUntil(now, date);
  return days >= 0 && days <= kWindowDays;
}

}  // namespace

FilingFlags filingFlags(const Company& company, const QList<Employee>& employees, const QList<RentContract>& rents) {
  FilingFlags flags;
  flags.payroll = std::any_of(employees.begin(), employees.end(), [&company](const Employee& employee) {
    return employee.companyId == company.id;
  });
  // One contract must meet all three conditions; an active one and a different withholding one do
  // not add up.
  flags.rent = std::any_of(rents.begin(), rents.end(), [&company](const RentContract& rent) {
    return rent.companyId == company.id && rent.isActive && rent.withholds;
  });
  flags.corporate = company.regime() == TaxRegime::real;
  flags.vat = company.isVatRegistered;
  return flags;
}

int wholeDaysUntil(const QDateTime& now, const QDate& date) {
  const qint64 days = now.date().daysTo(date);
  // Part of today has gone, so a later date is one whole day nearer.
  if (days > 0 && now.time() > QTime(0, 0)) return static_cast<int>(days - 1);
  return static_cast<int>(days);
}

int countUpcomingDeadlines(const QDateTime& now, const QList<Deadline>& agreementDeadlines,
                           const QList<FilingFlags>& companies, const TaxCalendar& calendar) {
  // Two companies that both owe "TV" for "02/2025" give the single key "TV-02/2025".
  QSet<QString> keys;
  for (const Deadline& deadline : agreementDeadlines) {
    if (upcoming(now, deadline.date))
      keys.insert(QStringLiteral("ATK-") + deadline.title + QLatin1Char('-') + deadline.date.toString(Qt::ISODate));
  }
  const QDate thisMonth = now.date();
  // Moving to the 1st before adding a month makes December roll into January of the next year.
  const QDate nextMonth = QDate(thisMonth.year(), thisMonth.month(), 1).addMonths(1);
  for (const FilingFlags& flags : companies) {
    for (const QDate& month : {thisMonth, nextMonth}) {
      for (const Deadline& deadline : calendar(month, flags)) {
        if (upcoming(now, deadline.date)) keys.insert(deadline.code + QLatin1Char('-') + deadline.period);
      }
    }
  }
  return static_cast<int>(keys.size());
}

}  // namespace vt
