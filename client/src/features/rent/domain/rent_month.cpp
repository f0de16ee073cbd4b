/*
 * Sums up a list of leases for one month and decides which rents are still to be posted. That
 * decision looks for the entry's identifier among the posted ones, so the identifier built here
 * must stay equal to the one posting::forRent gives its entries.
 */
#include "features/rent/domain/rent_month.h"

#include "features/ledger/domain/posting_period.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

QString rentEntryId(const QString& leaseId, const QDate& month) {
  return QStringLiteral("je-rent-") + leaseId + u'-' + posting::yearMonth(month.year(), month.month());
}

bool isRentDue(const RentContract& lease, const QDate& month, const QSet<QString>& postedEntries) {
  const QDate first = startOfMonth(month);
  return lease.isActive && lease.covers(first) && !postedEntries.contains(rentEntryId(lease.id, first));
}

RentMonth rentMonth(const QList<RentContract>& leases, const QSet<QString>& postedEntries, const QDate& month) {
  RentMonth result{.month = startOfMonth(month)};
  // For any day in January 2024 the month is 2024-01-01, a month later is 2024-02-01, and 14 days
  // more give 2024-02-15.
  result.wrDate = result.month.addMonths(1).addDays(14);
  for (const RentContract& lease : leases) {
    if (!lease.isActive) continue;
    result.active.append(lease);
    if (!lease.covers(result.month)) continue;
    ++result.covering;
    if (isRentDue(lease, result.month, postedEntries)) ++result.due;
    result.rentAgreed = cents(result.rentAgreed + lease.monthlyRent);
    result.withheld = cents(result.withheld + lease.withholding());
  }
  result.netToLandlords = cents(result.rentAgreed - result.withheld);
  return result;
}

}  // namespace vt
