#pragma once

#include <QDateTime>
#include <QList>
#include <functional>

#include "features/companies/domain/company.h"
#include "features/deadlines/domain/deadline.h"
#include "features/payroll/domain/employee.h"
#include "features/rent/domain/rent.h"

namespace vt {

// What decides a company's filings in the tax calendar.
struct FilingFlags {
  // The company has an employee on file, whatever the employee's state.
  bool payroll = false;
  // Some active rent contract of the company withholds tax.
  bool rent = false;
  // The company is taxed under the real regime.
  bool corporate = false;
  bool vat = false;

  bool operator==(const FilingFlags&) const = default;
};

// The flags of `company` from lists that may hold other companies' rows. The
// one rule of the deadlines page, the bell and the dashboard; the server's
// reminder pass follows it too.
FilingFlags filingFlags(const Company& company, const QList<Employee>& employees, const QList<RentContract>& rents);

// The tax calendar's deadlines in the month of `month` for a company.
using TaxCalendar = std::function<QList<Deadline>(const QDate& month, const FilingFlags& flags)>;

// Whole days from `now` to the start of `date`, truncated toward zero: a
// date later today counts 0, yesterday -1, and a date six days ahead 5 once
// the day has begun. Counted in calendar days, so a clock change does not
// move it.
int wholeDaysUntil(const QDateTime& now, const QDate& date);

// The number of distinct deadlines due within the next five days: the
// payment agreements' instalments (one per title and date) and, for every
// company, its calendar deadlines of this month and the next (one per code
// and period, however many companies share it). Deadlines already past do
// not count.
int countUpcomingDeadlines(const QDateTime& now, const QList<Deadline>& agreementDeadlines,
                           const QList<FilingFlags>& companies, const TaxCalendar& calendar);

}  // namespace vt
