#include "db/pipelined_connection.h"

#include <boost/asio/post.hpp>

#include "db/caller.h"
#include "util/log.h"

namespace vts::db {

namespace {

constexpr std::size_t kPreparedLimit = 512;

thread_local PipelinedConnection* threadConnection = nullptr;

bool succeeded(const PGresult* result) {
  const auto status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

PipelinedConnection::PipelinedConnection(boost::asio::io_context& context, std::string conninfo)
    : context_(context), conninfo_(std::move(conninfo)), socket_(context) {}

PipelinedConnection::~PipelinedConnection() {
  if (socket_.is_open()) socket_.release();
  for (auto* jobs : {&queued_, &inFlight_})
    for (auto& job : *jobs) PQclear(job.error);
}

PipelinedConnection* PipelinedConnection::ofThisThread() { return threadConnection; }

void PipelinedConnection::attachToThisThread() { threadConnection = this; }

// An idle connection sends a request at once. On a busy one, sending waits
// until the handlers already due on this thread have run, so that the
// requests they bring go out together as one group.
void PipelinedConnection::run(const std::string& userId, Statement statement, Completion done) {
  queued_.push_back(Job{userId, std::move(statement), std::move(done)});
  if (inFlight_.empty() && queued_.size() == 1 && !sendScheduled_) return sendQueued();
  scheduleSend();
}

void PipelinedConnection::scheduleSend() {
  if (sendScheduled_) return;
  sendScheduled_ = true;
  boost::asio::post(context_, [this] {
    sendScheduled_ = false;
    sendQueued();
  });
}

void PipelinedConnection::sendQueued() {
  if (queued_.empty()) return;
  if (!connection_) {
    try {
      connect();
    } catch (const DbError& error) {
      auto jobs = std::move(queued_);
      queued_.clear();
      failAll(jobs, error);
      return;
    }
  }
  const std::uint64_t generation = generation_;
  while (!queued_.empty()) {
    inFlight_.push_back(std::move(queued_.front()));
    queued_.pop_front();
    sendJob(inFlight_.back());
    if (generation != generation_) return;  // the connection was lost while sending
  }
  flush();
}

void PipelinedConnection::sendJob(Job& job) {
  PGconn* pg = connection_->raw();
  if (prepared_.size() + 2 > kPreparedLimit) {
    // Part of this job's transaction, first in it, so nothing before it can make it skipped.
    if (PQsendQueryParams(pg, "deallocate all", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
      return lose(PQerrorMessage(pg));
    expected_.push_back({Expected::Kind::identity, {}, {}});
    prepared_.clear();
  }
  const char* who[] = {job.userId.c_str()};
  sendStatement(callerIdentitySql(), 1, who, Expected::Kind::identity);
  if (!connection_) return;

  constexpr std::size_t kFew = 16;
  const auto& params = job.statement.params;
  const char* few[kFew];
  std::vector<const char*> many;
  const char** values = few;
  if (params.size() > kFew) {
    many.resize(params.size());
    values = many.data();
  }
  for (std::size_t i = 0; i < params.size(); ++i) values[i] = params[i] ? params[i]->c_str() : nullptr;
  sendStatement(job.statement.sql, static_cast<int>(params.size()), values, Expected::Kind::statement);
  if (!connection_) return;
  if (PQpipelineSync(pg) != 1) return lose(PQerrorMessage(pg));
  expected_.push_back({Expected::Kind::sync, {}, {}});
}

// A statement is prepared the first time it is sent. While its preparation
// is still on the way, a later request sends the text itself: should the
// preparation fail, that request then fails with the statement's own error.
void PipelinedConnection::sendStatement(const std::string& sql, int count, const char* const* values,
                                        Expected::Kind kind) {
  if (!connection_) return;
  PGconn* pg = connection_->raw();
  int sent = 0;
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    std::string name = "vtp" + std::to_string(nextName_++);
    sent = PQsendPrepare(pg, name.c_str(), sql.c_str(), count, nullptr);
    if (sent == 1) {
      expected_.push_back({Expected::Kind::prepare, sql, name});
      sent = PQsendQueryPrepared(pg, name.c_str(), count, values, nullptr, nullptr, 0);
      prepared_.emplace(sql, PreparedName{std::move(name), false});
    }
  } else if (found->second.ready) {
    sent = PQsendQueryPrepared(pg, found->second.name.c_str(), count, values, nullptr, nullptr, 0);
  } else {
    sent = PQsendQueryParams(pg, sql.c_str(), count, nullptr, values, nullptr, nullptr, 0);
  }
  if (sent != 1) return lose(PQerrorMessage(pg));
  expected_.push_back({kind, {}, {}});
}

void PipelinedConnection::flush() {
  if (!connection_) return;
  const int pending = PQflush(connection_->raw());
  if (pending < 0) return lose(PQerrorMessage(connection_->raw()));
  if (pending == 0 || waitingToWrite_) return;
  waitingToWrite_ = true;
  socket_.async_wait(boost::asio::posix::stream_descriptor::wait_write,
                     [this, generation = generation_](const boost::system::error_code& error) {
                       if (generation != generation_) return;
                       waitingToWrite_ = false;
                       if (error) return lose(error.message());
                       flush();
                     });
}

// A read is awaited for as long as the connection is open: answers, and a
// connection closed by the database while idle, are noticed at once.
void PipelinedConnection::waitReadable() {
  if (waitingToRead_ || !connection_) return;
  waitingToRead_ = true;
  socket_.async_wait(boost::asio::posix::stream_descriptor::wait_read,
                     [this, generation = generation_](const boost::system::error_code& error) {
                       if (generation != generation_) return;
                       waitingToRead_ = false;
                       if (error) return lose(error.message());
                       onReadable();
                     });
}

void PipelinedConnection::onReadable() {
  const std::uint64_t generation = generation_;
  PGconn* pg = connection_->raw();
  if (PQconsumeInput(pg) != 1) return lose(PQerrorMessage(pg));
  while (!expected_.empty() && PQisBusy(pg) == 0) {
    PGresult* result = PQgetResult(pg);
    if (!take(result)) break;
    if (generation != generation_) return;
  }
  // libpq may have left input on the socket (it reads what its buffer
  // holds); a new wait sees it, as the I/O context checks readiness afresh.
  waitReadable();
  if (inFlight_.empty()) sendQueued();
}

// Files one result (nullptr: the end of one statement's results) under what
// was sent; false when it must wait for more input.
bool PipelinedConnection::take(PGresult* result) {
  Expected& next = expected_.front();
  if (next.kind == Expected::Kind::sync) {
    if (result == nullptr) return false;
    PQclear(result);
    expected_.pop_front();
    finishJob();
    return true;
  }
  if (result == nullptr) {
    expected_.pop_front();
    return true;
  }
  Job& job = inFlight_.front();
  const bool ok = succeeded(result);
  if (next.kind == Expected::Kind::prepare) {
    auto found = prepared_.find(next.sql);
    if (found != prepared_.end() && found->second.name == next.name) {
      if (ok) found->second.ready = true;
      else prepared_.erase(found);
    }
  }
  if (PQresultStatus(result) == PGRES_FATAL_ERROR && job.error == nullptr) {
    job.error = result;
  } else if (next.kind == Expected::Kind::statement && ok) {
    job.result = Result(result);
  } else {
    PQclear(result);
  }
  return true;
}

void PipelinedConnection::finishJob() {
  Job job = std::move(inFlight_.front());
  inFlight_.pop_front();
  std::exception_ptr failure;
  if (job.error) {
    try {
      throwResultError(job.error, connection_->raw());
    } catch (...) {
      failure = std::current_exception();
    }
    job.error = nullptr;
  }
  complete(job, failure);
}

void PipelinedConnection::complete(Job& job, std::exception_ptr failure) {
  try {
    job.done(failure, failure ? Result() : std::move(job.result));
  } catch (const std::exception& error) {
    log::error(std::string("a database completion failed: ") + error.what());
  }
}

void PipelinedConnection::connect() {
  auto connection = std::make_unique<Connection>(conninfo_);
  PGconn* pg = connection->raw();
  if (PQsetnonblocking(pg, 1) != 0 || PQenterPipelineMode(pg) != 1)
    throw DbError("08006", "cannot use the database connection: " + std::string(PQerrorMessage(pg)));
  socket_.assign(PQsocket(pg));
  connection_ = std::move(connection);
  ++generation_;
  waitReadable();
}

// Drops the connection: what was sent on it fails; what is queued goes out
// on a new one.
void PipelinedConnection::lose(const std::string& message) {
  const DbError error("08006", "lost the database connection: " + message);
  ++generation_;
  if (socket_.is_open()) socket_.release();
  connection_.reset();
  prepared_.clear();
  expected_.clear();
  waitingToRead_ = waitingToWrite_ = false;
  auto jobs = std::move(inFlight_);
  inFlight_.clear();
  failAll(jobs, error);
  if (!queued_.empty()) scheduleSend();
}

void PipelinedConnection::failAll(std::deque<Job>& jobs, const DbError& error) {
  for (auto& job : jobs) {
    PQclear(job.error);
    job.error = nullptr;
    complete(job, std::make_exception_ptr(error));
  }
}

}  // namespace vts::db
