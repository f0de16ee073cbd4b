/*
 * Reads the firm's forms as one whole list and writes them row by row through the hosted client.
 * Both writes end by sending a refresh event into the stream that watch listens to, which makes
 * the list be read again.
 */
#include "features/reports/data/supabase_statement_forms_repository.h"

#include "features/reports/data/statement_form_codec.h"
#include "platform/data/rest_query.h"

namespace vt {
namespace {

const QString kTable = QStringLiteral("statement_forms");

// The client is taken by value so that the coroutine's frame keeps it alive while the read is
// suspended.
Future<QList<StatementForm>> readForms(std::shared_ptr<HostedData> client) {
  RestQuery query(kTable);
  query.select(QStringLiteral("id,base,name,rows"))
      .order(QStringLiteral("name"), {.ascending = false, .nulls = RestQuery::Nulls::last});
  Future<JsonText> reading = client->select(query);
  const Json rows = (co_await reading).toJson();
  QList<StatementForm> forms;
  if (!rows.is_array()) throw StatementFormUnreadable("statement forms: the answer is not a list");
  // One row that fromJson refuses fails the whole read; no partial list is returned.
  for (const Json& row : rows) forms.append(StatementForm::fromJson(row));
  co_return forms;
}

}  // namespace

SupabaseStatementFormsRepository::SupabaseStatementFormsRepository(std::shared_ptr<HostedData> client,
                                                                   StreamController<RefreshEvent> changes)
    : client_(std::move(client)), changes_(std::move(changes)) {}

Stream<QList<StatementForm>> SupabaseStatementFormsRepository::watch() {
  // The query captures this copy, not the repository itself.
  std::shared_ptr<HostedData> client = client_;
  return watchQuery<QList<StatementForm>>(
      client_, [client] { return readForms(client); }, {kTable}, WatchOptions{.refresh = changes_.stream()});
}

Future<void> SupabaseStatementFormsRepository::save(QString firmId, StatementForm form) {
  const Json row = StatementFormCodec().toRow({.firmId = firmId, .form = form});
  Future<void> writing = client_->upsert(kTable, row);
  co_await writing;
  // Sent after the awaited write, so the new read finds the stored row.
  changes_.add(RefreshEvent{});
}

Future<void> SupabaseStatementFormsRepository::remove(QString id) {
  Future<void> deleting = client_->remove(RestQuery(kTable).eq(QStringLiteral("id"), id));
  co_await deleting;
  changes_.add(RefreshEvent{});
}

}  // namespace vt
