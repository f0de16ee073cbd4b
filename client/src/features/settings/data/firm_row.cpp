#include "features/settings/data/firm_row.h"

#include <stdexcept>

#include "platform/data/rest_query.h"

namespace vt {
namespace {

const QString kTable = QStringLiteral("firms");
const QString kId = QStringLiteral("id");

Future<Json> fetchFirmColumn(std::shared_ptr<HostedData> client, QString firmId, QString column) {
  RestQuery query(kTable);
  query.select(column).eq(kId, firmId).limit(1);
  Future<JsonText> read = client->select(query);
  const Json rows = (co_await read).toJson();
  if (!rows.is_array()) throw std::runtime_error("a read of firms gave no list");
  if (rows.empty() || !rows.front().is_object()) co_return nullptr;
  const auto found = rows.front().find(column.toStdString());
  co_return found == rows.front().end() ? Json() : *found;
}

}  // namespace

Stream<Json> watchFirmColumn(std::shared_ptr<HostedData> client, const QString& firmId, const QString& column,
                             std::optional<Stream<RefreshEvent>> refresh) {
  return watchQuery<Json>(client, [client, firmId, column] { return fetchFirmColumn(client, firmId, column); },
                          {kTable}, {.filterColumn = kId, .filterValue = firmId, .refresh = std::move(refresh)});
}

Future<void> updateFirm(std::shared_ptr<HostedData> client, QString firmId, Json values,
                        StreamController<RefreshEvent> refresh) {
  RestQuery filters(kTable);
  filters.eq(kId, firmId);
  Future<void> updated = client->update(filters, values);
  co_await updated;
  if (!refresh.isClosed()) refresh.add({});
}

}  // namespace vt
