/*
 * Reads the audit log from the hosted backend. list builds a filtered query and turns each
 * answered row into an AuditEntry; verify calls a procedure and reads the first row of its answer.
 * Both are coroutines that take their arguments by value, so these outlive the wait for the
 * answer.
 */
#include "features/audit/data/supabase_audit_repository.h"

#include <stdexcept>

#include "platform/data/rest_query.h"

namespace vt {
namespace {

const QString kTable = QStringLiteral("audit_log");

}  // namespace

SupabaseAuditRepository::SupabaseAuditRepository(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}

Future<QList<AuditEntry>> SupabaseAuditRepository::list(QString companyId, std::optional<QDateTime> from,
                                                        std::optional<QString> table, int limit) {
  RestQuery query(kTable);
  query.eq(QStringLiteral("company_id"), companyId);
  // Converted to UTC so the text carries its zone: midnight of 10 January at UTC+1 is sent as
  // 2025-01-09T23:00:00.000Z.
  if (from) query.gte(QStringLiteral("at"), from->toUTC().toString(Qt::ISODateWithMs));
  if (table) query.eq(QStringLiteral("table_name"), *table);
  // Descending before the limit, so that a long log loses its oldest rows and not its newest.
  query.order(QStringLiteral("id"), {.ascending = false, .nulls = RestQuery::Nulls::last}).limit(limit);
  Future<JsonText> reading = client_->select(query);
  const JsonText rows = co_await reading;
  if (!rows.isArray()) throw std::runtime_error("audit_log: the answer is not a list of rows");
  QList<AuditEntry> entries;
  entries.reserve(static_cast<qsizetype>(rows.size()));
  rows.forEachItem([&entries](const Json& row) { entries.append(AuditEntry::fromRow(row)); });
  co_return entries;
}

Future<AuditVerification> SupabaseAuditRepository::verify(QString companyId) {
  Future<Json> calling = client_->rpc(QStringLiteral("audit_verify"), Json{{"p_company", companyId.toStdString()}});
  const Json answer = co_await calling;
  if (!answer.is_array() || answer.empty() || !answer.front().is_object())
    throw std::runtime_error("audit_verify gave no result");
  const Json& first = answer.front();
  AuditVerification result;
  // A missing "ok", or one that is not a boolean, counts as false: the chain is reported intact
  // only on an explicit true.
  const auto ok = first.find("ok");
  result.ok = ok != first.end() && ok->is_boolean() && ok->get<bool>();
  const auto checked = first.find("checked");
  if (checked != first.end() && checked->is_number()) result.checkedCount = checked->get<int>();
  // A null "broken_id" is not a number and leaves brokenId empty.
  const auto broken = first.find("broken_id");
  if (broken != first.end() && broken->is_number()) result.brokenId = broken->get<qint64>();
  co_return result;
}

}  // namespace vt
