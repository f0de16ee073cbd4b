#include "rest/streamed_read.h"

#include <deque>
#include <future>
#include <memory>
#include <optional>

#include "api/api_error.h"
#include "api/error_answer.h"
#include "db/caller.h"
#include "api/gzip.h"
#include "rest/row_json.h"
#include "util/log.h"

namespace vts {

namespace {

const std::string kFetch = "fetch forward " + std::to_string(StreamedReads::kSliceRows) + " from vt_streamed_read";

// A slice's part of the answer: its rows as JSON and, for a client that
// takes gzip, compressed apart from the other slices, so that slices are
// made side by side while the database fetches the next ones.
struct EncodedSlice {
  std::string text;
  DeflatedPart deflated;
};

EncodedSlice encodeSlice(const db::Result& slice, const std::vector<const db::Column*>& columns, bool first,
                         bool last, bool gzip) {
  EncodedSlice encoded;
  std::string& text = encoded.text;
  if (first) text = "[";
  appendRowsJson(text, slice, columns, !first, last ? 1 : 0);
  if (last) text += ']';
  if (gzip) {
    encoded.deflated = deflatePart(text, last);
    text = std::string();
  }
  return encoded;
}

// Slices made at once for one read, beyond the one being written.
constexpr std::size_t kSlicesAhead = 3;

}  // namespace

StreamedReads::StreamedReads(std::string conninfo, std::size_t threads, std::size_t queue)
    : threads_(threads), pool_(std::move(conninfo), threads), workers_(threads, queue) {}

void StreamedReads::start(Read read, Respond respond) {
  auto shared = std::make_shared<Read>(std::move(read));
  const bool queued = workers_.post([this, shared, respond, id = log::currentRequestId()] {
    log::RequestScope scope(id);
    run(*shared, respond);
  });
  if (!queued) respond(errorAnswer(serverBusy()));
}

namespace {

void sendQuery(PGconn* pg, const std::string& sql, const std::vector<db::Param>& params = {}) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
  if (PQsendQueryParams(pg, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr,
                        0) != 1) {
    throw db::DbError("08006", "lost the database connection: " + std::string(PQerrorMessage(pg)));
  }
}

// The result of one command sent with sendQuery (and the end of its results).
db::Result awaitResult(PGconn* pg) {
  PGresult* result = PQgetResult(pg);
  while (PGresult* extra = PQgetResult(pg)) PQclear(extra);
  const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) db::throwResultError(result, pg);
  return db::Result(result);
}

// Opens the transaction as the caller and the cursor, and fetches the first
// slice, in one round trip.
db::Result openCursor(PGconn* pg, const StreamedReads::Read& read, const std::string& fetch) {
  if (PQenterPipelineMode(pg) != 1) throw db::DbError("08006", PQerrorMessage(pg));
  sendQuery(pg, "begin");
  sendQuery(pg, db::callerIdentitySql(), {read.userId});
  // The whole result is read: plan for all of it, not its first rows.
  sendQuery(pg, "set local cursor_tuple_fraction = 1");
  sendQuery(pg, "declare vt_streamed_read no scroll cursor for " + read.statement.sql, read.statement.params);
  sendQuery(pg, fetch);
  if (PQpipelineSync(pg) != 1) throw db::DbError("08006", PQerrorMessage(pg));
  PGresult* failure = nullptr;
  db::Result slice;
  for (int command = 0; command < 5; ++command) {
    PGresult* result = PQgetResult(pg);
    while (PGresult* extra = PQgetResult(pg)) PQclear(extra);
    const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_FATAL_ERROR && failure == nullptr) {
      failure = result;
    } else if (command == 4 && status == PGRES_TUPLES_OK) {
      slice = db::Result(result);
    } else {
      PQclear(result);
    }
  }
  PGresult* sync = PQgetResult(pg);
  const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
  PQclear(sync);
  PQexitPipelineMode(pg);
  if (failure) db::throwResultError(failure, pg);
  if (!synced) throw db::DbError("08006", "lost the database connection: " + std::string(PQerrorMessage(pg)));
  return slice;
}

// Fetches of the cursor sent ahead in pipeline mode, so that the database
// produces the next slices while the current one is written.
class Fetches {
 public:
  explicit Fetches(PGconn* pg) : pg_(pg) {}

  void send() {
    if (PQpipelineStatus(pg_) == PQ_PIPELINE_OFF && PQenterPipelineMode(pg_) != 1) lost();
    sendQuery(pg_, kFetch);
    if (PQsendFlushRequest(pg_) != 1 || PQflush(pg_) != 0) lost();
    ++inFlight_;
  }
  db::Result next() {
    --inFlight_;
    return awaitResult(pg_);
  }
  // Reads what is still on its way (fetches past the end are empty) and
  // leaves pipeline mode.
  void end() {
    if (PQpipelineStatus(pg_) == PQ_PIPELINE_OFF) return;
    for (; inFlight_ > 0; --inFlight_) {
      while (PGresult* result = PQgetResult(pg_)) PQclear(result);
    }
    if (PQpipelineSync(pg_) != 1) lost();
    for (;;) {
      PGresult* result = PQgetResult(pg_);
      if (result == nullptr) continue;
      const bool sync = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      PQclear(result);
      if (sync) break;
    }
    PQexitPipelineMode(pg_);
  }

 private:
  [[noreturn]] void lost() {
    throw db::DbError("08006", "lost the database connection: " + std::string(PQerrorMessage(pg_)));
  }

  PGconn* pg_;
  int inFlight_ = 0;
};

}  // namespace

// Unless the caller has done so, the read first runs as on the pipelined
// path (a prepared statement, in one round trip) for at most one slice and a
// row: a result that fits is answered whole. A longer one is read again through a cursor and written
// slice by slice; while one slice becomes JSON and is written, the database
// fetches the next ones.
void StreamedReads::run(const Read& read, const Respond& respond) {
  std::shared_ptr<BodyStream> stream;
  bool answered = false;
  bool complete = false;
  try {
    // A pooled connection that the database ended while it was idle fails at
    // its first use: then the read is tried on another (at worst a new) one.
    std::optional<db::Pool::Lease> lease(pool_.acquire());
    db::Result slice;
    bool cursorOpen = false;
    for (std::size_t attempt = 0;; ++attempt) {
      try {
        if (read.probed) {
          slice = openCursor((*lease)->raw(), read, kFetch);
          cursorOpen = true;
        } else {
          slice = db::runAsCaller(**lease, read.userId, read.probe);
        }
        break;
      } catch (const db::DbError&) {
        if ((*lease)->healthy()) {
          if (read.probed) (*lease)->exec("rollback");
          throw;
        }
        if (attempt > threads_) throw;
        lease.reset();
        lease.emplace(pool_.acquire());
      }
    }
    if (!cursorOpen && static_cast<std::size_t>(slice.rows()) <= kSliceRows) {
      ApiResponse whole = ApiResponse::json(200, rowsToJson(slice, read.columns));
      slice = db::Result();
      answered = true;
      return respond(std::move(whole));
    }
    db::Connection& connection = **lease;
    PGconn* pg = connection.raw();
    try {
      if (!cursorOpen) {
        slice = db::Result();
        slice = openCursor(pg, read, kFetch);
      }
      ApiResponse answer = ApiResponse::json(200, {});
      answer.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
      if (read.gzip) {
        answer.headers.emplace_back("Content-Encoding", "gzip");
        answer.headers.emplace_back("Vary", "Accept-Encoding");
      }
      stream = std::make_shared<BodyStream>();
      answer.stream = stream;
      answered = true;
      respond(std::move(answer));  // the request is not to be read from here on

      Fetches fetches(pg);
      fetches.send();
      fetches.send();
      GzipJoin join;
      // Slices being made, oldest first; each is written once it and those
      // before it are made.
      std::deque<std::future<EncodedSlice>> making;
      const auto writeOldest = [&](bool last) {
        EncodedSlice encoded = making.front().get();
        making.pop_front();
        return stream->put(read.gzip ? join.add(std::move(encoded.deflated), last) : std::move(encoded.text));
      };
      bool first = true;
      bool gone = false;
      for (;;) {
        const bool last = static_cast<std::size_t>(slice.rows()) < kSliceRows;
        making.push_back(std::async(std::launch::async,
                                    [slice = std::move(slice), &read, first, last] {
                                      return encodeSlice(slice, read.columns, first, last, read.gzip);
                                    }));
        slice = db::Result();
        first = false;
        while (!gone && (making.size() > kSlicesAhead || (last && !making.empty())))
          gone = !writeOldest(last && making.size() == 1);  // false: the client has gone
        if (gone) break;
        if (last) {
          stream->finish();
          complete = true;
          break;
        }
        slice = fetches.next();
        if (static_cast<std::size_t>(slice.rows()) == kSliceRows) fetches.send();
      }
      fetches.end();
      connection.exec("commit");
    } catch (...) {
      try {
        if (PQpipelineStatus(pg) != PQ_PIPELINE_OFF) Fetches(pg).end();
        connection.exec("rollback");
      } catch (const std::exception&) {
        // A broken connection is dropped when its lease ends.
      }
      throw;
    }
  } catch (...) {
    if (stream && !complete) {
      log::error("a streamed read failed after its answer began");
      stream->fail();
    } else if (!answered) {
      respond(errorAnswer(std::current_exception(), *read.request));
    }
  }
}

}  // namespace vts
