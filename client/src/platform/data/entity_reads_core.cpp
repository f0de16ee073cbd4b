/*
 * Takes a batched read from raw bytes to one joined result without knowing the entity type.
 * readBatches decodes each batch as it is handed over, waits for the results in that same order
 * and gives them to the joiner with a BatchOrder. For a query without an order of its own,
 * mergedById works that order out from the ids, which must already be sorted within each batch.
 * The joiner can then fill the separate ranges in parallel through BatchOrder::forEachRange.
 */
#include "platform/data/entity_reads_core.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "platform/async/worker_thread.h"
#include "platform/data/json_array_batches.h"

namespace vt::detail {
namespace {

using Batches = std::vector<std::shared_ptr<DecodedBatch>>;

// The order of the batches' entities by id (each batch in order by id), in
// ranges of ids, one per thread, each merged into its place: the bounds are
// ids sampled evenly from every batch.
BatchOrder mergedById(const Batches& batches, qsizetype total) {
  // hardware_concurrency may answer 0 when the count is unknown; the clamp turns that into one
  // range.
  std::size_t ranges = total < 20'000 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<QString> sample;
  for (const auto& batch : batches) {
    // With 8 ranges a batch of 10,000 ids has a step of 312 and gives 32 samples, the first at
    // place 156.
    const std::size_t step = std::max<std::size_t>(1, batch->ids.size() / (4 * ranges));
    for (std::size_t i = step / 2; i < batch->ids.size(); i += step) sample.push_back(batch->ids[i]);
  }
  std::sort(sample.begin(), sample.end());
  // With no sample a single range is left, so the loop that picks bounds from the sample does not
  // run.
  ranges = std::min(ranges, std::max<std::size_t>(1, sample.size()));
  // starts[r][p]: where range r begins in batch p.
  std::vector<std::vector<std::size_t>> starts(ranges + 1, std::vector<std::size_t>(batches.size(), 0));
  BatchOrder order;
  order.starts.assign(ranges + 1, 0);
  for (std::size_t p = 0; p < batches.size(); ++p) starts[ranges][p] = batches[p]->ids.size();
  order.starts[ranges] = static_cast<std::size_t>(total);
  for (std::size_t r = 1; r < ranges; ++r) {
    const QString& bound = sample[r * sample.size() / ranges];
    for (std::size_t p = 0; p < batches.size(); ++p) {
      const auto& ids = batches[p]->ids;
      // lower_bound puts ids equal to the bound into range r in each batch, so equal ids are not
      // split between two threads.
      starts[r][p] = static_cast<std::size_t>(std::lower_bound(ids.begin(), ids.end(), bound) - ids.begin());
      // The places sum to the number of entities before range r: 120 in one batch and 95 in
      // another make it start at 215.
      order.starts[r] += starts[r][p];
    }
  }
  // Sized before the threads start, because each of them writes straight into its own slice
  // without a lock.
  order.sources.resize(static_cast<std::size_t>(total));
  const auto merge = [&](std::size_t r) {
    // The next entity of each batch within the range, the least id on top.
    struct Head {
      const QString* id;
      std::size_t batch;
      std::size_t at;
    };
    // The heap functions keep the greatest element on top, so the comparison is reversed to bring
    // up the least id. Equal ids come out in the order of their batches.
    const auto later = [](const Head& a, const Head& b) {
      return *b.id < *a.id || (*b.id == *a.id && b.batch < a.batch);
    };
    std::vector<Head> heads;
    for (std::size_t p = 0; p < batches.size(); ++p) {
      if (starts[r][p] < starts[r + 1][p]) heads.push_back({&batches[p]->ids[starts[r][p]], p, starts[r][p]});
    }
    std::make_heap(heads.begin(), heads.end(), later);
    BatchOrder::Source* next = order.sources.data() + order.starts[r];
    while (!heads.empty()) {
      // Moves the least head to the back, where it is advanced and pushed again, or dropped once
      // its batch has nothing left in the range.
      std::pop_heap(heads.begin(), heads.end(), later);
      Head& head = heads.back();
      *next++ = {head.batch, static_cast<qsizetype>(head.at)};
      if (++head.at < starts[r + 1][head.batch]) {
        head.id = &batches[head.batch]->ids[head.at];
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
  return order;
}

void joinBatches(Batches& batches, bool byId, const BatchJoiner& joiner) {
  // A single batch is already in its final order, and a query with its own order needs its batches
  // just one after the other; an empty BatchOrder says so.
  if (batches.size() == 1 || !byId) {
    joiner(batches, BatchOrder());
    return;
  }
  qsizetype total = 0;
  for (const auto& batch : batches) total += batch->size();
  joiner(batches, mergedById(batches, total));
}

}  // namespace

void BatchOrder::forEachRange(const std::function<void(std::size_t from, std::size_t to)>& fill) const {
  if (starts.size() < 2) return;
  std::vector<std::thread> threads;
  for (std::size_t r = 1; r + 1 < starts.size(); ++r) threads.emplace_back(fill, starts[r], starts[r + 1]);
  fill(starts[0], starts[1]);
  for (std::thread& thread : threads) thread.join();
}

std::vector<qsizetype> sortIds(std::vector<QString>& ids) {
  // An empty result tells the caller to leave its entities where they are.
  if (std::is_sorted(ids.begin(), ids.end())) return {};
  // Each id taken once.
  std::vector<std::pair<QString, qsizetype>> keys;
  keys.reserve(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) keys.emplace_back(std::move(ids[i]), static_cast<qsizetype>(i));
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<qsizetype> order;
  order.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ids[i] = std::move(keys[i].first);
    order.push_back(keys[i].second);
  }
  return order;
}

Future<void> readBatches(std::shared_ptr<HostedData> client, RestQuery query, BatchDecoder decode, BatchJoiner join) {
  const bool byId = !query.ordered();
  using Batch = std::shared_ptr<DecodedBatch>;
  auto parts = std::make_shared<std::vector<Future<Batch>>>();
  Future<void> read = client->selectBatches(query, [parts, decode, byId](QByteArray batch) {
    if (batch.size() >= batchesAside) {
      // Results are awaited later in the order of `parts`, so it does not matter which worker
      // finishes first.
      parts->push_back(runOnWorkerThread<Batch>([decode, byId, batch = std::move(batch)]() mutable {
        return decode(std::exchange(batch, QByteArray()), byId);
      }));
      return;
    }
    try {
      parts->push_back(Future<Batch>::value(decode(std::move(batch), byId)));
    } catch (...) {
      // Kept as a failed future, so that a bad small batch fails the read at the same await as a
      // bad large one instead of throwing into the code that delivers batches.
      parts->push_back(Future<Batch>::error(std::current_exception()));
    }
  });
  co_await read;
  if (parts->empty()) co_return;
  Batches batches;
  std::size_t total = 0;
  for (Future<Batch>& part : *parts) {
    // Each batch is let go by its future, so that joining moves the entities
    // instead of copying them.
    const Future<Batch> decoded = std::exchange(part, Future<Batch>());
    Batch batch = co_await decoded;
    total += static_cast<std::size_t>(batch->size());
    batches.push_back(std::move(batch));
  }
  parts->clear();
  if (total < decodedAside || batches.size() == 1) {
    joinBatches(batches, byId, join);
    co_return;
  }
  Future<bool> joined = runOnWorkerThread<bool>([batches = std::move(batches), byId, join]() mutable {
    // The batches' texts and parsed forms, freed by now, would otherwise stay
    // with the process under the joined list.
    releaseFreedMemory();
    // Moved into a local so that the batches are freed when this function ends, not when the
    // closure goes.
    Batches taken = std::exchange(batches, {});
    joinBatches(taken, byId, join);
    return true;
  });
  co_await joined;
}

}  // namespace vt::detail
