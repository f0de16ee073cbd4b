#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"

namespace vts::db {

// A fixed number of connections handed out one request at a time. Broken
// connections are dropped on return and replaced on demand.
//
// libpq keeps a connection's buffers at the largest size they ever had, so a
// connection that carried a statement of a megabyte or more is closed once it
// has stayed unused for `kLargeIdle`, on a thread of the pool's own, and the
// freed memory given back. While large statements keep coming, their
// connections are reused rather than opened again for each; requests take the
// other idle connections first, so that a large one falls idle.
class Pool {
 public:
  static constexpr auto kLargeIdle = std::chrono::seconds(1);

  Pool(std::string conninfo, std::size_t size);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Connection> connection) : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }

   private:
    Pool* pool_;
    std::unique_ptr<Connection> connection_;
  };

  Lease acquire();
  const std::string& conninfo() const { return conninfo_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Idle {
    std::unique_ptr<Connection> connection;
    Clock::time_point since;
  };

  void release(std::unique_ptr<Connection> connection);
  void closeIdleLarge();

  std::string conninfo_;
  std::size_t size_;
  std::size_t open_ = 0;
  std::vector<Idle> idle_;
  std::mutex mutex_;
  std::condition_variable available_;
  bool stopping_ = false;
  std::condition_variable largeIdle_;
  std::thread closer_;
};

}  // namespace vts::db
