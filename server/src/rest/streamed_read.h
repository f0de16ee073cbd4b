#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "api/api_request.h"
#include "db/catalogue.h"
#include "db/connection.h"
#include "db/pool.h"
#include "util/worker_pool.h"

namespace vts {

// Table reads that may be large: each runs on a thread and a database
// connection of its own, so that the other requests of the I/O thread never
// wait for it. A result of more than one slice is read as the caller in one
// transaction through a cursor, a slice at a time, and written while the
// slices come (chunked), so that the server never holds the whole reply.
class StreamedReads {
 public:
  // `threads` reads at once, each with its own connection; further reads
  // wait, and past `queue` waiting ones they are answered 503.
  StreamedReads(std::string conninfo, std::size_t threads, std::size_t queue);

  struct Read {
    std::string userId;
    db::Statement statement;                 // the select, as the pipelined path words it
    db::Statement probe;                     // the same for at most kSliceRows + 1 rows
    std::vector<const db::Column*> columns;  // what each column of a row is in JSON
    bool gzip = false;                       // the client takes gzip
    const BeastRequest* request = nullptr;   // for error answers, until answered
    bool probed = false;                     // the probe is known to have yielded more than a slice
  };
  void start(Read read, Respond respond);

  // Rows fetched per slice.
  static constexpr std::size_t kSliceRows = 10000;

 private:
  void run(const Read& read, const Respond& respond);

  std::size_t threads_;
  db::Pool pool_;
  WorkerPool workers_;
};

}  // namespace vts
