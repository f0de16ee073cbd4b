/*
 * Reads, writes and deletes companies on the hosted backend and ties them together with one
 * refresh controller. Watching runs the fetch as a query that also listens to that controller, and
 * a finished delete adds an event to it, so open lists are read again. Disposing closes the
 * controller.
 */
#include "features/companies/data/supabase_companies_repository.h"

#include <stdexcept>

#include "platform/data/rest_query.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {
namespace {

const QString kTable = QStringLiteral("companies");

// Takes shared ownership of the client, which keeps it alive across the await even if the
// repository is gone.
Future<QList<Company>> fetchCompanies(std::shared_ptr<HostedData> client) {
  RestQuery query(kTable);
  query.order(QStringLiteral("name"), {.ascending = false, .nulls = RestQuery::Nulls::last});
  Future<JsonText> read = client->select(query);
  const JsonText rows = co_await read;
  // Anything but a list fails the read, so a bad answer is not mistaken for a firm without
  // companies.
  if (!rows.isArray()) throw std::runtime_error("a read of companies gave no list");
  QList<Company> companies;
  companies.reserve(static_cast<qsizetype>(rows.size()));
  rows.forEachItem([&](const Json& row) { companies.append(Company::fromRow(row)); });
  co_return companies;
}

// The call and its refresh event outlive the repository that started them.
Future<void> deleteAndSignal(std::shared_ptr<HostedData> client, QString companyId,
                             StreamController<RefreshEvent> refresh) {
  Future<Json> deleted = client->rpc(QStringLiteral("delete_company"), Json{{"p_id", companyId.toStdString()}});
  co_await deleted;
  // Reached only when the delete succeeded, as a failed call throws from the await. The repository
  // may have been disposed meanwhile, so the controller is checked before an event is added.
  if (!refresh.isClosed()) refresh.add({});
}

}  // namespace

SupabaseCompaniesRepository::SupabaseCompaniesRepository(std::shared_ptr<HostedData> client,
                                                         StreamController<RefreshEvent> refresh)
    : client_(std::move(client)), refresh_(std::move(refresh)) {}

// The firm identifier is not used: the query has no firm filter. The fetch captures the client,
// not this object, so it does not depend on the repository's lifetime.
Stream<QList<Company>> SupabaseCompaniesRepository::watch(const QString&) {
  return watchQuery<QList<Company>>(client_, [client = client_] { return fetchCompanies(client); }, {kTable},
                                    {.refresh = refresh_.stream()});
}

Future<void> SupabaseCompaniesRepository::upsert(const Company& company) {
  // This is not a coroutine, so an exception from toRow would escape to the caller directly.
  // Turning it into a failed future leaves callers one way to handle errors.
  Json row;
  try {
    row = company.toRow();
  } catch (...) {
    return Future<void>::error(std::current_exception());
  }
  return detail::upsertAndSignal(client_, kTable, std::move(row), refresh_);
}

Future<void> SupabaseCompaniesRepository::remove(const QString& companyId) {
  return deleteAndSignal(client_, companyId, refresh_);
}

void SupabaseCompaniesRepository::dispose() { refresh_.close(); }

}  // namespace vt
