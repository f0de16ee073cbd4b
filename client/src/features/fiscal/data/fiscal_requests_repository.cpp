/*
 * Stores requests for fiscalisation and lets them be listed, withdrawn and reviewed, over an
 * in-memory table or the hosted backend. Hosted changes share one pattern: wait for the server,
 * then signal the `changes_` stream that the watched query takes as its refresh source, and where
 * a mail is due start it last without waiting. A failed server call therefore leaves neither a
 * refresh nor a mail behind.
 */
#include "features/fiscal/data/fiscal_requests_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "platform/async/async_errors.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/data/backend_repository_provider.h"
#include "platform/data/data_log.h"
#include "platform/data/rest_query.h"

namespace vt {

namespace {

const QString table = QStringLiteral("fiscal_requests");

QList<FiscalRequest> requestsOf(const Json& rows) {
  QList<FiscalRequest> requests;
  // An answer that is not an array counts as no requests and raises no error.
  if (!rows.is_array()) return requests;
  for (const Json& row : rows) requests.append(FiscalRequest::fromRow(row));
  return requests;
}

// The client and the id are taken by value because a coroutine can outlive its caller's arguments;
// the copies live in its frame until the read ends.
Future<QList<FiscalRequest>> readCompany(std::shared_ptr<HostedData> client, QString companyId) {
  RestQuery query(table);
  query.eq("company_id", companyId).order("created_at", {.ascending = false, .nulls = RestQuery::Nulls::last});
  Future<JsonText> reading = client->select(query);
  const Json rows = (co_await reading).toJson();
  co_return requestsOf(rows);
}

// Never fails: a request stays stored when its mail cannot be sent.
Future<void> notify(std::shared_ptr<HostedData> client, QString id, QString event) {
  // Everything is caught, including a failure to start the call, since the callers drop the
  // returned future and nobody would see the exception. The log line is the sole trace of it.
  try {
    Future<Json> calling = client->invokeFunction(
        QStringLiteral("notify-application"),
        Json{{"id", id.toStdString()}, {"event", event.toStdString()}, {"table", table.toStdString()}});
    co_await calling;
  } catch (...) {
    qCInfo(dataLog).noquote() << "The fiscalisation request mail was not sent:"
                              << errorMessage(std::current_exception());
  }
}

}  // namespace

Stream<QList<FiscalRequest>> LocalFiscalRequestsRepository::watch(const QString& companyId) {
  // The id is captured by copy because the stream goes on mapping new rows after this call has
  // returned.
  return table_.watch().map([companyId](const QList<FiscalRequest>& rows) {
    QList<FiscalRequest> mine;
    for (const FiscalRequest& request : rows)
      if (request.companyId == companyId) mine.append(request);
    return mine;
  });
}

Future<QList<FiscalRequest>> LocalFiscalRequestsRepository::all() {
  return Future<QList<FiscalRequest>>::value(table_.rows());
}

Future<void> LocalFiscalRequestsRepository::submit(FiscalRequest request) {
  // The predicate matches no row, so the request is filed as a new one and never replaces an
  // earlier one, even under the same id.
  table_.upsert([](const FiscalRequest&) { return false; }, request);
  return Future<void>::value();
}

Future<void> LocalFiscalRequestsRepository::withdraw(QString id) {
  table_.remove([&id](const FiscalRequest& request) { return request.id == id; });
  return Future<void>::value();
}

Future<void> LocalFiscalRequestsRepository::review(QString id, bool approve, QString, QString note) {
  const QList<FiscalRequest> rows = table_.rows();
  auto found = std::find_if(rows.begin(), rows.end(), [&id](const FiscalRequest& row) { return row.id == id; });
  // An unknown id completes normally and changes nothing.
  if (found == rows.end()) return Future<void>::value();
  // The row is rebuilt field by field, so a field added to FiscalRequest must be copied here too
  // or a review will reset it. The reviewer's words go to `reviewNote`; the company's own `note`
  // stays as filed.
  const FiscalRequest reviewed{.id = found->id,
                               .companyId = found->companyId,
                               .kind = found->kind,
                               .status = approve ? QStringLiteral("approved") : QStringLiteral("rejected"),
                               .details = found->details,
                               .note = found->note,
                               .reviewNote = note,
                               .createdAt = found->createdAt};
  // Matching by id puts the reviewed row in place of the old one, unlike submit(), which matches
  // nothing.
  table_.upsert([&id](const FiscalRequest& row) { return row.id == id; }, reviewed);
  return Future<void>::value();
}

SupabaseFiscalRequestsRepository::SupabaseFiscalRequestsRepository(std::shared_ptr<HostedData> client,
                                                                   StreamController<RefreshEvent> changes)
    : client_(std::move(client)), changes_(std::move(changes)) {}

Stream<QList<FiscalRequest>> SupabaseFiscalRequestsRepository::watch(const QString& companyId) {
  // The query lambda holds its own share of the client rather than `this`, so running it again
  // does not depend on the repository being alive.
  std::shared_ptr<HostedData> client = client_;
  // The company filter appears twice: readCompany() limits the rows that are read, and the watch
  // options limit the table changes that are followed. Both must name the same company.
  return watchQuery<QList<FiscalRequest>>(
      client_, [client, companyId] { return readCompany(client, companyId); }, {table},
      WatchOptions{.filterColumn = QStringLiteral("company_id"), .filterValue = companyId,
                   .refresh = changes_.stream()});
}

Future<QList<FiscalRequest>> SupabaseFiscalRequestsRepository::all() {
  // Goes through a staff procedure instead of a table query, so neither the company filter nor the
  // ordering of readCompany() applies.
  Future<Json> listing = client_->rpc(QStringLiteral("fiscal_requests_list"));
  const Json rows = co_await listing;
  co_return requestsOf(rows);
}

Future<void> SupabaseFiscalRequestsRepository::submit(FiscalRequest request) {
  Future<void> inserting = client_->insert(table, request.toRow());
  // Has to finish before the two steps below: a refresh sent earlier could read the table without
  // the new row, and a mail could announce a request that was never stored.
  co_await inserting;
  changes_.add(RefreshEvent{});
  // The future is dropped on purpose, so submit() completes without waiting for the mail.
  notify(client_, request.id, QStringLiteral("submitted"));
}

Future<void> SupabaseFiscalRequestsRepository::withdraw(QString id) {
  Future<void> deleting = client_->remove(RestQuery(table).eq("id", id));
  co_await deleting;
  // Withdrawing refreshes the watched list but sends no mail, unlike submitting and reviewing.
  changes_.add(RefreshEvent{});
}

Future<void> SupabaseFiscalRequestsRepository::review(QString id, bool approve, QString fiscalizationCode,
                                                      QString note) {
  // Approval and rejection share one procedure, told apart by "p_approve"; the note and the code
  // are sent in both cases, even when empty.
  Future<Json> reviewing = client_->rpc(QStringLiteral("fiscal_request_review"),
                                        Json{{"p_id", id.toStdString()},
                                             {"p_approve", approve},
                                             {"p_note", note.toStdString()},
                                             {"p_fiscalization_code", fiscalizationCode.toStdString()}});
  co_await reviewing;
  changes_.add(RefreshEvent{});
  notify(client_, id, QStringLiteral("reviewed"));
}

const Provider<std::shared_ptr<FiscalRequestsRepository>> fiscalRequestsRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<FiscalRequestsRepository> {
      // demoRows() gives a function of `ref`, called at once here because the local repository
      // takes the finished list as its starting rows.
      if (ref.watch(backendProvider) == Backend::local)
        return std::make_shared<LocalFiscalRequestsRepository>(demoRows(&DemoSeed::fiscalRequests)(ref));
      return std::make_shared<SupabaseFiscalRequestsRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "fiscalRequestsRepositoryProvider", .keepAlive = true});

// Not marked keepAlive, unlike the repository it reads from.
const StreamProvider<QList<FiscalRequest>> fiscalRequestsProvider(
    [](Ref& ref) -> Stream<QList<FiscalRequest>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<FiscalRequest>>::value({});
      return ref.watch(fiscalRequestsRepositoryProvider)->watch(*companyId);
    },
    {.name = "fiscalRequestsProvider"});

}  // namespace vt
