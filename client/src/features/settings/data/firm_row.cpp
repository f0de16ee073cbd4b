/*
 * Gives single columns of a firm's row as live JSON values, from memory or from the hosted firms
 * table. A write feeds the watchers of the columns it names: the memory row sets their kept values
 * directly, while the hosted one signals a feed per column after the update, which makes their
 * queries read again. Missing columns come out as JSON null in both.
 */
#include "features/settings/data/firm_row.h"

#include <QHash>
#include <stdexcept>

#include "platform/async/latest_value.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_query.h"
#include "platform/data/supabase_watch.h"

namespace vt {
namespace {

const QString kTable = QStringLiteral("firms");
const QString kId = QStringLiteral("id");

class LocalFirmRow : public FirmRow {
 public:
  explicit LocalFirmRow(Json initial) : initial_(std::move(initial)) {}

  Stream<Json> watch(const QString& firmId, const QString& column) override {
    return valueOf(firmId, column).stream();
  }

  Future<void> update(const QString& firmId, Json values) override {
    for (auto item = values.begin(); item != values.end(); ++item)
      valueOf(firmId, QString::fromStdString(item.key())).set(item.value());
    return Future<void>::value();
  }

 private:
  // Fills a firm's column from initial_ when it is first asked for, by a watch or a write; later
  // calls find the value last set. Use the reference at once, as a later insert may move the
  // hash's values.
  LatestValue<Json>& valueOf(const QString& firmId, const QString& column) {
    // Without the newline, firm "a" with column "bc" and firm "ab" with column "c" would share the
    // key "abc".
    const QString key = firmId + QChar(u'\n') + column;
    auto found = values_.find(key);
    if (found == values_.end()) {
      found = values_.insert(key, {});
      const auto start = initial_.find(column.toStdString());
      found->set(start == initial_.end() ? Json() : *start);
    }
    return *found;
  }

  Json initial_;
  QHash<QString, LatestValue<Json>> values_;
};

Future<Json> fetchFirmColumn(std::shared_ptr<HostedData> client, QString firmId, QString column) {
  RestQuery query(kTable);
  query.select(column).eq(kId, firmId).limit(1);
  Future<JsonText> read = client->select(query);
  const Json rows = (co_await read).toJson();
  // Anything but a list counts as a failed read, whereas an empty list only means that no such
  // firm was found and gives null.
  if (!rows.is_array()) throw std::runtime_error("a read of firms gave no list");
  if (rows.empty() || !rows.front().is_object()) co_return nullptr;
  const auto found = rows.front().find(column.toStdString());
  co_return found == rows.front().end() ? Json() : *found;
}

// Re-reads after a write tell only the watchers of the columns written.
class HostedFirmRow : public FirmRow, public std::enable_shared_from_this<HostedFirmRow> {
 public:
  explicit HostedFirmRow(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}

  Stream<Json> watch(const QString& firmId, const QString& column) override {
    return watchQuery<Json>(
        client_, [client = client_, firmId, column] { return fetchFirmColumn(client, firmId, column); }, {kTable},
        {.filterColumn = kId, .filterValue = firmId, .refresh = writesOf(column).stream()});
  }

  Future<void> update(const QString& firmId, Json values) override {
    // shared_from_this needs an owning shared_ptr, which hostedFirmRow provides; the copy keeps
    // this row alive while the write is suspended.
    return write(shared_from_this(), firmId, std::move(values));
  }

 private:
  static Future<void> write(std::shared_ptr<HostedFirmRow> self, QString firmId, Json values) {
    RestQuery filters(kTable);
    filters.eq(kId, firmId);
    // values isn't moved, because its keys are needed after the wait.
    Future<void> updated = self->client_->update(filters, values);
    co_await updated;
    for (auto item = values.begin(); item != values.end(); ++item)
      self->writesOf(QString::fromStdString(item.key())).add({});
  }

  // The feeds are keyed by column alone, so a write of one firm's name also makes watchers of
  // another firm's name read again.
  StreamController<RefreshEvent>& writesOf(const QString& column) {
    auto found = writes_.find(column);
    if (found == writes_.end()) found = writes_.insert(column, StreamController<RefreshEvent>({.broadcast = true}));
    return *found;
  }

  std::shared_ptr<HostedData> client_;
  QHash<QString, StreamController<RefreshEvent>> writes_;
};

}  // namespace

std::shared_ptr<FirmRow> localFirmRow(Json initial) { return std::make_shared<LocalFirmRow>(std::move(initial)); }

std::shared_ptr<FirmRow> hostedFirmRow(std::shared_ptr<HostedData> client) {
  return std::make_shared<HostedFirmRow>(std::move(client));
}

const Provider<std::shared_ptr<FirmRow>> firmRowProvider(
    [](Ref& ref) -> std::shared_ptr<FirmRow> {
      if (ref.watch(backendProvider) == Backend::local)
        return localFirmRow({{"name", "Zyra demo"}, {"is_office", true}, {"office_company_id", nullptr}});
      return hostedFirmRow(ref.watch(supabaseClientProvider));
    },
    {.name = "firmRowProvider", .keepAlive = true});

}  // namespace vt
