#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include "features/rent/domain/rent.h"

namespace vt {

// "je-rent-<lease>-<year>-<month>": the journal entry of one lease's rent for
// the month of `month`.
QString rentEntryId(const QString& leaseId, const QDate& month);

// A lease's rent for a month counts as posted when its entry is in the
// journal (`postedEntries`: the identifiers of the company's rent entries),
// whatever the lease's postedThrough says: a month skipped before it stays due.
bool isRentDue(const RentContract& lease, const QDate& month, const QSet<QString>& postedEntries);

// What the leases page shows for one month.
struct RentMonth {
  // The first day of the month.
  QDate month{};
  // Active leases in the order given.
  QList<RentContract> active{};
  // Active leases that cover the month.
  int covering = 0;
  // Covering leases whose entry for the month is not in the journal.
  int due = 0;
  // Sums over the covering leases, each rounded to cents.
  double rentAgreed = 0;
  double withheld = 0;
  double netToLandlords = 0;
  // The WR form is due on the 15th of the following month.
  QDate wrDate{};
};

RentMonth rentMonth(const QList<RentContract>& leases, const QSet<QString>& postedEntries, const QDate& month);

}  // namespace vt
