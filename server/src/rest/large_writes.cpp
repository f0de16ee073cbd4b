/*
 * Moves a big table write off the calling thread: start() posts it to a worker, which leases a
 * pooled connection, runs the statement as the user and hands the result or the caught exception
 * to `done`. Both pools are built with the same thread count.
 */
#include "rest/large_writes.h"

#include <exception>
#include <memory>

#include "api/api_error.h"
#include "db/caller.h"
#include "util/log.h"

namespace vts {

namespace {

// A write of this many rows or bytes takes tens of milliseconds or more.
constexpr std::size_t kLargeRows = 500;
constexpr std::size_t kLargeBody = 256 * 1024;

}  // namespace

LargeWrites::LargeWrites(std::string conninfo, std::size_t threads, std::size_t queue)
    : pool_(std::move(conninfo), threads), workers_(threads, queue) {}

bool LargeWrites::large(std::size_t bodyBytes, std::size_t rows) { return rows >= kLargeRows || bodyBytes >= kLargeBody; }

void LargeWrites::start(std::string userId, db::Statement statement, db::Completion done) {
  auto shared = std::make_shared<db::Statement>(std::move(statement));
  const bool queued = workers_.post([this, userId = std::move(userId), shared, done, id = log::currentRequestId()] {
    log::RequestScope scope(id);
    db::Result result;
    std::exception_ptr failure;
    try {
      auto connection = pool_.acquire();
      result = db::runAsCaller(*connection, userId, *shared);
    } catch (...) {
      failure = std::current_exception();
    }
    // The lease ended with the try block, so the connection is given up before `done` runs.
    done(failure, std::move(result));
  });
  // When the queue refuses the job, `done` runs here, on the thread that called start().
  if (!queued) done(std::make_exception_ptr(serverBusy()), db::Result());
}

}  // namespace vts
