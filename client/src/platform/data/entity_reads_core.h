#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/data/rest_query.h"

namespace vt::detail {

// Reads of this many rows on are put together off the application's thread.
inline constexpr std::size_t decodedAside = 5000;
// Batches of a read from this size on are parsed and decoded on worker
// threads, several at once.
inline constexpr qsizetype batchesAside = 256 * 1024;

// The entities of one batch of a read, of a type the reader knows, with their
// ids when they are in order by id.
class DecodedBatch {
 public:
  virtual ~DecodedBatch() = default;
  virtual qsizetype size() const = 0;
  std::vector<QString> ids;
};

// Where each entity of a joined read comes from, in ranges that may be
// filled side by side. No sources: the batches one after the other.
struct BatchOrder {
  struct Source {
    std::size_t batch;
    qsizetype at;
  };
  std::vector<Source> sources;
  // Range r is sources[starts[r]] up to sources[starts[r + 1]].
  std::vector<std::size_t> starts;

  // Calls `fill(from, to)` for each range, on threads of their own when
  // there are several.
  void forEachRange(const std::function<void(std::size_t from, std::size_t to)>& fill) const;
};

// Sorts `ids`; the old places of the sorted ids, or none when they were in
// order.
std::vector<qsizetype> sortIds(std::vector<QString>& ids);

using BatchDecoder = std::function<std::shared_ptr<DecodedBatch>(QByteArray batch, bool byId)>;
using BatchJoiner = std::function<void(std::vector<std::shared_ptr<DecodedBatch>>& batches, const BatchOrder& order)>;

// Reads `query` in batches, each decoded by `decode` (large ones on worker
// threads), and hands them to `join` with the order of their entities: by id,
// merging the batches, when the query asks for no order. A failed batch fails
// the read. Nothing is joined when the read gave no batch.
Future<void> readBatches(std::shared_ptr<HostedData> client, RestQuery query, BatchDecoder decode, BatchJoiner join);

}  // namespace vt::detail
