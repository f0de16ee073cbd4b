/*
 * Marks leases as posted on the hosted backend with one remote call, then announces the change
 * itself on the stream the repository holds.
 */
#include "features/rent/data/supabase_rent_repository.h"

#include "platform/utils/date_format.h"

namespace vt {

namespace {

// The call and its change event outlive the repository that started them.
Future<void> markAndSignal(std::shared_ptr<HostedData> client, Json args, StreamController<RefreshEvent> changes) {
  Future<Json> marked = client->rpc(QStringLiteral("rent_mark_posted"), args);
  co_await marked;
  // Reached only when the call succeeded, since a failure throws out of the co_await above. The
  // stream may have been closed during the wait, hence the test.
  if (!changes.isClosed()) changes.add({});
}

}  // namespace

Future<void> SupabaseRentRepository::markPosted(const QStringList& leaseIds, const QDate& month) {
  if (leaseIds.isEmpty()) return Future<void>::value();
  Json ids = Json::array();
  for (const QString& id : leaseIds) ids.push_back(id.toStdString());
  return markAndSignal(client_,
                       Json{{"p_leases", std::move(ids)},
                            {"p_month", startOfMonth(month).toString(Qt::ISODate).toStdString()}},
                       changes_);
}

}  // namespace vt
