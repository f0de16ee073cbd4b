#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <memory>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/entity_codec.h"
#include "platform/data/entity_reads.h"
#include "platform/data/entity_repository.h"
#include "platform/data/hosted_data.h"
#include "platform/data/live_rows.h"
#include "platform/data/rest_query.h"
#include "platform/data/supabase_watch.h"
#include "platform/data/upsert_tolerant.h"

namespace vt {
namespace detail {

// The write and its change event outlive the repository that started them.
inline Future<void> upsertAndSignal(std::shared_ptr<HostedData> client, QString table, Json row,
                                    StreamController<RefreshEvent> changes) {
  Future<void> written = upsertTolerant(client, std::move(table), std::move(row));
  co_await written;
  if (!changes.isClosed()) changes.add({});
}

// One request per block of rows, in order; the change event follows the
// writes that went through, also when a later block fails.
inline Future<void> upsertBlocksAndSignal(std::shared_ptr<HostedData> client, QString table, QList<Json> blocks,
                                          StreamController<RefreshEvent> changes) {
  std::exception_ptr failure;
  for (const Json& block : blocks) {
    try {
      Future<void> written = client->upsert(table, block);
      co_await written;
    } catch (...) {
      failure = std::current_exception();
      break;
    }
  }
  if (!changes.isClosed()) changes.add({});
  if (failure) std::rethrow_exception(failure);
}

inline Future<void> removeAndSignal(std::shared_ptr<HostedData> client, RestQuery filters,
                                    StreamController<RefreshEvent> changes) {
  Future<void> removed = client->remove(filters);
  co_await removed;
  if (!changes.isClosed()) changes.add({});
}

}  // namespace detail

// The generic repository over a hosted table: live lists ordered by id that
// apply the rows realtime changes carry (and read in full after this
// repository's own writes), tolerant upserts, deletes by id. `Interface` as
// for LocalEntityRepository.
template <class T, class Interface = EntityRepository<T>>
class SupabaseEntityRepository : public Interface {
 public:
  // `changes`: a broadcast controller that this repository's live lists hear.
  SupabaseEntityRepository(std::shared_ptr<HostedData> client, std::shared_ptr<const EntityCodec<T>> codec,
                           StreamController<RefreshEvent> changes)
      : client_(std::move(client)), codec_(std::move(codec)), changes_(std::move(changes)) {}

  Stream<QList<T>> watch(const QString& companyId) override { return listOf(watchRowList(companyId)); }

  Stream<QList<T>> watchMany(const QStringList& companyIds) override {
    if (companyIds.isEmpty()) return Stream<QList<T>>::value({});
    RestQuery query(codec_->table());
    query.in(QStringLiteral("company_id"), companyIds);
    return listOf(live(std::move(query), {.companyIds = companyIds}));
  }

  Stream<RowList<T>> watchRowList(const QString& companyId) override {
    RestQuery query(codec_->table());
    query.eq(QStringLiteral("company_id"), companyId);
    return live(std::move(query), {.companyIds = {companyId}, .filterByCompany = true});
  }

  Future<void> upsert(const T& entity) override {
    Json row;
    try {
      row = codec_->toRow(entity);
    } catch (...) {
      return Future<void>::error(std::current_exception());
    }
    return detail::upsertAndSignal(client_, codec_->table(), std::move(row), changes_);
  }

  // Rows per request: well inside the server's limits on a write's rows and
  // bytes.
  static constexpr qsizetype rowsPerRequest = 1000;

  // A request per block of rows (not tolerant of missing columns, unlike
  // upsert).
  Future<void> upsertAll(const QList<T>& entities) override {
    QList<Json> blocks;
    try {
      for (qsizetype start = 0; start < entities.size(); start += rowsPerRequest) {
        Json block = Json::array();
        for (qsizetype i = start; i < std::min(entities.size(), start + rowsPerRequest); ++i)
          block.push_back(codec_->toRow(entities[i]));
        blocks.append(std::move(block));
      }
    } catch (...) {
      return Future<void>::error(std::current_exception());
    }
    if (blocks.isEmpty()) return Future<void>::value();
    return detail::upsertBlocksAndSignal(client_, codec_->table(), std::move(blocks), changes_);
  }

  Future<void> remove(const QString& id) override {
    RestQuery filters(codec_->table());
    filters.eq(QStringLiteral("id"), id);
    return detail::removeAndSignal(client_, std::move(filters), changes_);
  }

  void dispose() override { changes_.close(); }

 private:
  static Stream<QList<T>> listOf(const Stream<RowList<T>>& rows) {
    return rows.map([](const RowList<T>& list) { return list.toList(); });
  }

  Stream<RowList<T>> live(RestQuery query, LiveRowsOptions options) {
    options.refresh = changes_.stream();
    return watchRows<T>(
        client_, codec_,
        [client = client_, codec = codec_, query] { return detail::fetchEntities<T>(client, codec, query); },
        std::move(options));
  }

 protected:
  // A derived repository's writes fire `changes_` when they are done, so that
  // its live lists read again.
  std::shared_ptr<HostedData> client_;
  std::shared_ptr<const EntityCodec<T>> codec_;
  StreamController<RefreshEvent> changes_;
};

}  // namespace vt
