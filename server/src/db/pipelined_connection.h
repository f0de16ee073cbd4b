#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/connection.h"

namespace vts::db {

// Called once with a request's result, or with the DbError that stopped it.
using Completion = std::function<void(std::exception_ptr failure, Result result)>;

// One database connection driven without blocking by the I/O context of the
// thread that owns it; the requests answered on that thread share it.
//
// Each request runs as its caller, as runAsCaller() does: the API role and
// request.user_id set, then the statement, followed by a sync point, so that
// it is its own implicit transaction and a failure in it touches no other
// request. An idle connection sends a request at once; requests that come in
// while it is busy are gathered until the thread's other due handlers have
// run and then sent together as one pipelined group behind the ones still
// on the way. The database reads a group in one wake-up, and a busy
// database goes from one request to the next without sleeping.
//
// Not thread-safe: run() and the completions belong to the owning context's thread.
class PipelinedConnection {
 public:
  PipelinedConnection(boost::asio::io_context& context, std::string conninfo);
  ~PipelinedConnection();
  PipelinedConnection(const PipelinedConnection&) = delete;
  PipelinedConnection& operator=(const PipelinedConnection&) = delete;

  // Runs `statement` for the caller `userId` ("" for an anonymous caller);
  // `done` is called on this thread once the database has answered (or
  // already within run() when the database cannot be reached).
  void run(const std::string& userId, Statement statement, Completion done);

  // The connection of the calling thread, as given to attachToThisThread();
  // nullptr on a thread that has none.
  static PipelinedConnection* ofThisThread();
  void attachToThisThread();

 private:
  struct Job {
    std::string userId;
    Statement statement;
    Completion done;
    PGresult* error = nullptr;  // the first failure in the job's part of the pipeline
    Result result;
  };
  // What the database will answer next, in the order things were sent.
  struct Expected {
    enum class Kind { prepare, identity, statement, internal, sync } kind;
    std::string sql;   // prepare: the text being prepared
    std::string name;  // prepare: the name it gets
  };
  struct PreparedName {
    std::string name;
    bool ready = false;  // false while its preparation is still on the way
  };

  void scheduleSend();
  void sendQueued();
  void sendJob(Job& job);
  void sendStatement(const std::string& sql, int count, const char* const* values, Expected::Kind kind);
  void flush();
  void waitReadable();
  void onReadable();
  bool take(PGresult* result);
  void finishJob();
  void connect();
  void lose(const std::string& message);
  void failAll(std::deque<Job>& jobs, const DbError& error);
  static void complete(Job& job, std::exception_ptr failure);

  boost::asio::io_context& context_;
  std::string conninfo_;
  std::unique_ptr<Connection> connection_;
  boost::asio::posix::stream_descriptor socket_;
  std::uint64_t generation_ = 0;  // tells waits on a dropped connection from current ones
  bool sendScheduled_ = false;
  bool waitingToRead_ = false;
  bool waitingToWrite_ = false;
  std::deque<Job> queued_;
  std::deque<Job> inFlight_;
  std::deque<Expected> expected_;
  std::unordered_map<std::string, PreparedName> prepared_;
  unsigned long nextName_ = 0;
};

}  // namespace vts::db
