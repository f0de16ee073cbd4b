#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/async/future.h"
#include "platform/data/entity_codec.h"
#include "platform/data/entity_reads_core.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json_text.h"
#include "platform/data/rest_error.h"
#include "platform/data/rest_query.h"

namespace vt {

// The entities of the rows a read of `table` gave; a row the codec cannot
// read fails the whole read.
template <class T>
QList<T> entitiesOf(const EntityCodec<T>& codec, const JsonText& rows, const QString& table) {
  if (!rows.isArray()) throw std::runtime_error("a read of " + table.toStdString() + " gave no list");
  QList<T> entities;
  entities.reserve(static_cast<qsizetype>(rows.size()));
  rows.forEachItem([&](const Json& row) { entities.append(codec.fromRow(row)); });
  return entities;
}

namespace detail {

template <class T>
struct EntityBatch final : DecodedBatch {
  QList<T> entities;
  qsizetype size() const override { return entities.size(); }
};

// The entities of one batch of a read (a JSON array of rows), in order by id
// when `byId`.
template <class T>
std::shared_ptr<DecodedBatch> decodeBatch(const EntityCodec<T>& codec, QByteArray batch, const QString& table,
                                          bool byId) {
  const JsonText rows(batch);
  batch = QByteArray();
  if (!rows.isValid()) throw TransportError("The server's answer is not JSON");
  auto decoded = std::make_shared<EntityBatch<T>>();
  decoded->entities = entitiesOf(codec, rows, table);
  if (!byId) return decoded;
  QList<T>& entities = decoded->entities;
  decoded->ids.reserve(static_cast<std::size_t>(entities.size()));
  for (const T& entity : entities) decoded->ids.push_back(codec.id(entity));
  const std::vector<qsizetype> order = sortIds(decoded->ids);
  if (!order.empty()) {
    QList<T> sorted;
    sorted.reserve(entities.size());
    for (const qsizetype at : order) sorted.append(std::move(entities[at]));
    entities = std::move(sorted);
  }
  return decoded;
}

// The batches' entities as one list, taken in `order` (one after the other
// when it has no sources).
template <class T>
QList<T> joinedEntities(std::vector<std::shared_ptr<DecodedBatch>>& batches, const BatchOrder& order) {
  const auto listOf = [&](std::size_t batch) -> QList<T>& {
    return static_cast<EntityBatch<T>&>(*batches[batch]).entities;
  };
  if (batches.size() == 1) return std::move(listOf(0));
  QList<T> entities;
  if (order.sources.empty()) {
    qsizetype total = 0;
    for (const auto& batch : batches) total += batch->size();
    entities.reserve(total);
    for (std::size_t b = 0; b < batches.size(); ++b) {
      for (T& entity : listOf(b)) entities.append(std::move(entity));
      batches[b].reset();
    }
    return entities;
  }
  entities.resize(static_cast<qsizetype>(order.sources.size()));
  T* out = entities.data();
  order.forEachRange([&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const BatchOrder::Source& source = order.sources[i];
      out[i] = std::move(listOf(source.batch)[source.at]);
    }
  });
  return entities;
}

// A read as the repositories make it. The answer is parsed and decoded batch
// by batch while it arrives (large batches on worker threads, side by side),
// so that neither its whole text nor its whole parsed form is ever held. A
// read that asks for no order gives its entities in order by id.
template <class T>
Future<QList<T>> fetchEntities(std::shared_ptr<HostedData> client, std::shared_ptr<const EntityCodec<T>> codec,
                               RestQuery query) {
  auto joined = std::make_shared<QList<T>>();
  const QString table = query.table();
  const Future<void> read = readBatches(
      std::move(client), std::move(query),
      [codec, table](QByteArray batch, bool byId) { return decodeBatch(*codec, std::move(batch), table, byId); },
      [joined](std::vector<std::shared_ptr<DecodedBatch>>& batches, const BatchOrder& order) {
        *joined = joinedEntities<T>(batches, order);
      });
  co_await read;
  co_return std::exchange(*joined, QList<T>());
}

}  // namespace detail
}  // namespace vt
