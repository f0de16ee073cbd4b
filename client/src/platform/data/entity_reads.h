#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/async/future.h"
#include "platform/async/worker_thread.h"
#include "platform/data/entity_codec.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json_array_batches.h"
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

// Reads of this many rows on are put together off the application's thread.
inline constexpr std::size_t decodedAside = 5000;
// Batches of a read from this size on are parsed and decoded on worker
// threads, several at once.
inline constexpr qsizetype batchesAside = 256 * 1024;

// The entities of one batch of a read, with their ids when they are in
// order by id.
template <class T>
struct DecodedBatch {
  QList<T> entities;
  std::vector<QString> ids;
};

// The entities of one batch of a read (a JSON array of rows), in order by id
// when `byId`.
template <class T>
DecodedBatch<T> decodeBatch(const EntityCodec<T>& codec, QByteArray batch, const QString& table, bool byId) {
  const JsonText rows(batch);
  batch = QByteArray();
  if (!rows.isValid()) throw TransportError("The server's answer is not JSON");
  DecodedBatch<T> decoded{entitiesOf(codec, rows, table), {}};
  if (!byId) return decoded;
  QList<T>& entities = decoded.entities;
  // Each id taken once.
  std::vector<std::pair<QString, qsizetype>> keys;
  keys.reserve(static_cast<std::size_t>(entities.size()));
  for (qsizetype i = 0; i < entities.size(); ++i) keys.emplace_back(codec.id(entities[i]), i);
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(keys.begin(), keys.end(), byKey)) {
    std::sort(keys.begin(), keys.end(), byKey);
    QList<T> sorted;
    sorted.reserve(entities.size());
    for (const auto& key : keys) sorted.append(std::move(entities[key.second]));
    entities = std::move(sorted);
  }
  decoded.ids.reserve(keys.size());
  for (auto& key : keys) decoded.ids.push_back(std::move(key.first));
  return decoded;
}

// The batches' entities as one list: merged by id when `byId` (each batch in
// order by id), else one after the other.
template <class T>
QList<T> joinedBatches(std::vector<DecodedBatch<T>> batches, bool byId) {
  if (batches.size() == 1) return std::move(batches.front().entities);
  qsizetype total = 0;
  for (const DecodedBatch<T>& batch : batches) total += batch.entities.size();
  QList<T> entities;
  entities.reserve(total);
  if (!byId) {
    for (DecodedBatch<T>& batch : batches) {
      for (T& entity : batch.entities) entities.append(std::move(entity));
      batch = DecodedBatch<T>();
    }
    return entities;
  }
  // Ranges of ids, one per thread, each merged into its place of the list:
  // the bounds are ids sampled evenly from every batch.
  std::size_t ranges = total < 20'000 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<QString> sample;
  for (const DecodedBatch<T>& batch : batches) {
    const std::size_t step = std::max<std::size_t>(1, batch.ids.size() / (4 * ranges));
    for (std::size_t i = step / 2; i < batch.ids.size(); i += step) sample.push_back(batch.ids[i]);
  }
  std::sort(sample.begin(), sample.end());
  ranges = std::min(ranges, std::max<std::size_t>(1, sample.size()));
  // starts[r][p]: where range r begins in batch p.
  std::vector<std::vector<std::size_t>> starts(ranges + 1, std::vector<std::size_t>(batches.size(), 0));
  std::vector<std::size_t> offsets(ranges + 1, 0);
  for (std::size_t p = 0; p < batches.size(); ++p) starts[ranges][p] = batches[p].ids.size();
  offsets[ranges] = static_cast<std::size_t>(total);
  for (std::size_t r = 1; r < ranges; ++r) {
    const QString& bound = sample[r * sample.size() / ranges];
    for (std::size_t p = 0; p < batches.size(); ++p) {
      const auto& ids = batches[p].ids;
      starts[r][p] = static_cast<std::size_t>(std::lower_bound(ids.begin(), ids.end(), bound) - ids.begin());
      offsets[r] += starts[r][p];
    }
  }
  entities.resize(total);
  T* out = entities.data();
  std::vector<T*> from;
  for (DecodedBatch<T>& batch : batches) from.push_back(batch.entities.data());
  const auto merge = [&](std::size_t r) {
    // The next entity of each batch within the range, the least id on top.
    struct Head {
      const QString* id;
      std::size_t batch;
      std::size_t at;
    };
    const auto later = [](const Head& a, const Head& b) {
      return *b.id < *a.id || (*b.id == *a.id && b.batch < a.batch);
    };
    std::vector<Head> heads;
    for (std::size_t p = 0; p < batches.size(); ++p) {
      if (starts[r][p] < starts[r + 1][p]) heads.push_back({&batches[p].ids[starts[r][p]], p, starts[r][p]});
    }
    std::make_heap(heads.begin(), heads.end(), later);
    T* next = out + offsets[r];
    while (!heads.empty()) {
      std::pop_heap(heads.begin(), heads.end(), later);
      Head& head = heads.back();
      *next++ = std::move(from[head.batch][head.at]);
      if (++head.at < starts[r + 1][head.batch]) {
        head.id = &batches[head.batch].ids[head.at];
        std::push_heap(heads.begin(), heads.end(), later);
      } else {
        heads.pop_back();
      }
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t r = 1; r < ranges; ++r) threads.emplace_back(merge, r);
  merge(0);
  for (std::thread& thread : threads) thread.join();
  return entities;
}

// A read as the repositories make it. The answer is parsed and decoded batch
// by batch while it arrives (large batches on worker threads, side by side),
// so that neither its whole text nor its whole parsed form is ever held. A
// read that asks for no order gives its entities in order by id.
template <class T>
Future<QList<T>> fetchEntities(std::shared_ptr<HostedData> client, std::shared_ptr<const EntityCodec<T>> codec,
                               RestQuery query) {
  const bool byId = !query.ordered();
  using Decoded = DecodedBatch<T>;
  auto parts = std::make_shared<std::vector<Future<Decoded>>>();
  Future<void> read =
      client->selectBatches(query, [parts, codec, table = query.table(), byId](QByteArray batch) {
        if (batch.size() >= batchesAside) {
          parts->push_back(runOnWorkerThread<Decoded>([codec, table, byId, batch = std::move(batch)]() mutable {
            return decodeBatch(*codec, std::exchange(batch, QByteArray()), table, byId);
          }));
          return;
        }
        try {
          parts->push_back(Future<Decoded>::value(decodeBatch(*codec, std::move(batch), table, byId)));
        } catch (...) {
          parts->push_back(Future<Decoded>::error(std::current_exception()));
        }
      });
  co_await read;
  if (parts->empty()) co_return QList<T>();
  std::vector<Decoded> batches;
  std::size_t total = 0;
  for (Future<Decoded>& part : *parts) {
    // Each batch's list is let go by its future, so that joining moves the
    // entities instead of copying them.
    const Future<Decoded> decoded = std::exchange(part, Future<Decoded>());
    Decoded batch = co_await decoded;
    total += static_cast<std::size_t>(batch.entities.size());
    batches.push_back(std::move(batch));
  }
  parts->clear();
  if (total < decodedAside || batches.size() == 1) co_return joinedBatches(std::move(batches), byId);
  Future<QList<T>> joined = runOnWorkerThread<QList<T>>([batches = std::move(batches), byId]() mutable {
    // The batches' texts and parsed forms, freed by now, would otherwise stay
    // with the process under the joined list.
    releaseFreedMemory();
    return joinedBatches(std::exchange(batches, {}), byId);
  });
  QList<T> entities = co_await joined;
  co_return entities;
}

}  // namespace detail
}  // namespace vt
