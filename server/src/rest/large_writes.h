#pragma once

#include <cstddef>
#include <string>

#include "db/pipelined_connection.h"
#include "db/pool.h"
#include "util/worker_pool.h"

namespace vts {

// Table writes large enough to hold a database connection for a while: each
// runs on a thread and a connection of its own, so that the other requests
// of an I/O thread never queue behind it on its pipelined connection. As
// many run at once as there are threads; further ones wait, and past `queue`
// waiting ones they are answered 503.
class LargeWrites {
 public:
  LargeWrites(std::string conninfo, std::size_t threads, std::size_t queue);

  // Whether a write of this body and this many rows goes here.
  static bool large(std::size_t bodyBytes, std::size_t rows);

  // Runs `statement` as the caller; `done` is called on the write's thread.
  void start(std::string userId, db::Statement statement, db::Completion done);

 private:
  db::Pool pool_;
  WorkerPool workers_;
};

}  // namespace vts
