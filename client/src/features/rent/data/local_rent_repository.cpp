/*
 * Puts two steps in front of the base class's in-memory writes: a check that refuses the whole
 * call when a lease has a fault, and a merge with the stored rows that keeps the posted month from
 * moving back. Marking a month skips the check and starts from copies of the stored leases, so
 * only the month can differ. Refusals come back as failed futures instead of being thrown.
 */
#include "features/rent/data/local_rent_repository.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

#include "platform/data/rest_error.h"
#include "platform/utils/date_format.h"

namespace vt {

namespace {

// An absent day gives way to the other one, so the result is none only when both are absent.
std::optional<QDate> later(const std::optional<QDate>& a, const std::optional<QDate>& b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

// The refusal the hosted table answers for the first lease it would refuse.
std::optional<RestError> refusalOf(const QList<RentContract>& leases) {
  for (const RentContract& lease : leases)
    if (const std::optional<QString> fault = lease.fault())
      return RestError(400, QStringLiteral("23514"), QStringLiteral("rent_contracts.") + *fault);
  return std::nullopt;
}

}  // namespace

RentContract LocalRentRepository::keepingPostedMonth(const RentContract& lease) const {
  RentContract written = lease;
  // A lease that is not stored yet keeps the month it came with. A stored 2024-05-01 against an
  // incoming 2024-03-01, or none, gives 2024-05-01.
  for (const RentContract& stored : table_.rows())
    if (stored.id == lease.id) written.postedThrough = later(stored.postedThrough, lease.postedThrough);
  return written;
}

Future<void> LocalRentRepository::upsert(const RentContract& lease) {
  if (const std::optional<RestError> refused = refusalOf({lease}))
    return Future<void>::error(std::make_exception_ptr(*refused));
  return LocalEntityRepository::upsert(keepingPostedMonth(lease));
}

Future<void> LocalRentRepository::upsertAll(const QList<RentContract>& leases) {
  if (const std::optional<RestError> refused = refusalOf(leases))
    return Future<void>::error(std::make_exception_ptr(*refused));
  QList<RentContract> written;
  written.reserve(leases.size());
  for (const RentContract& lease : leases) written.append(keepingPostedMonth(lease));
  return LocalEntityRepository::upsertAll(written);
}

Future<void> LocalRentRepository::markPosted(const QStringList& leaseIds, const QDate& month) {
  if (leaseIds.isEmpty()) return Future<void>::value();
  QHash<QString, RentContract> stored;
  for (const RentContract& lease : table_.rows()) stored.insert(lease.id, lease);
  QList<RentContract> written;
  for (const QString& id : leaseIds) {
    const auto found = stored.constFind(id);
    // Returning here leaves the table untouched, because the changed copies sit in `written` until
    // every id has been found.
    if (found == stored.constEnd())
      return Future<void>::error(std::make_exception_ptr(std::invalid_argument("no lease " + id.toStdString())));
    RentContract lease = *found;
    lease.postedThrough = later(lease.postedThrough, startOfMonth(month));
    written.append(lease);
  }
  return LocalEntityRepository::upsertAll(written);
}

}  // namespace vt
