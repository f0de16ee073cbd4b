/*
 * Lends database connections to callers and blocks them while all are in use. One mutex guards the
 * idle list, the stop flag and open_, which counts connections that are idle, lent or just being
 * opened. acquire() gives out a Lease whose destructor passes the connection to release(), so the
 * pool must outlive its leases.
 */
#include "db/pool.h"

#include <algorithm>

#include "util/memory_trim.h"

namespace vts::db {

// A size of zero becomes one, since acquire() would otherwise wait forever.
Pool::Pool(std::string conninfo, std::size_t size) : conninfo_(std::move(conninfo)), size_(size ? size : 1) {}

Pool::~Pool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  largeIdle_.notify_one();
  if (closer_.joinable()) closer_.join();
}

Pool::Lease::~Lease() {
  if (connection_) pool_->release(std::move(connection_));
}

Pool::Lease Pool::acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
  if (!idle_.empty()) {
    // The most recently used of the small ones, else the most recent large one.
    auto chosen = std::find_if(idle_.rbegin(), idle_.rend(),
                               [](const Idle& idle) { return !idle.connection->heldLarge(); });
    if (chosen == idle_.rend()) chosen = idle_.rbegin();
    auto connection = std::move(chosen->connection);
    // A reverse iterator's base() points one element past it, hence the step before converting.
    idle_.erase(std::next(chosen).base());
    return Lease(*this, std::move(connection));
  }
  // The slot is counted before unlocking, so others cannot exceed the limit while this thread
  // connects without the mutex.
  ++open_;
  lock.unlock();
  try {
    return Lease(*this, std::make_unique<Connection>(conninfo_));
  } catch (...) {
    lock.lock();
    --open_;
    available_.notify_one();
    throw;
  }
}

void Pool::release(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (connection->healthy()) {
      if (connection->heldLarge() && !stopping_) {
        if (!closer_.joinable()) closer_ = std::thread([this] { closeIdleLarge(); });
        largeIdle_.notify_one();
      }
      idle_.push_back(Idle{std::move(connection), Clock::now()});
    } else {
      --open_;
    }
    available_.notify_one();
  }
  // A broken connection is closed here, outside the lock; a healthy one has already been moved
  // away.
  connection.reset();
}

void Pool::closeIdleLarge() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto large = [](const Idle& idle) { return idle.connection->heldLarge(); };
    largeIdle_.wait(lock, [&] { return stopping_ || std::any_of(idle_.begin(), idle_.end(), large); });
    if (stopping_) return;
    auto due = Clock::time_point::max();
    for (const auto& idle : idle_)
      if (large(idle)) due = std::min(due, idle.since + kLargeIdle);
    // A connection idle since 10.0 s is due at 11.0 s: at 10.4 s the thread sleeps on, and at 11.0
    // s it reads the list afresh, as the connection may have been lent meanwhile.
    if (Clock::now() < due) {
      // Woken early by a release, or the connection was taken again: look anew.
      largeIdle_.wait_until(lock, due, [this] { return stopping_; });
      continue;
    }
    std::vector<std::unique_ptr<Connection>> closing;
    const auto now = Clock::now();
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (large(*it) && it->since + kLargeIdle <= now) {
        closing.push_back(std::move(it->connection));
        it = idle_.erase(it);
        --open_;
      } else {
        ++it;
      }
    }
    available_.notify_all();
    lock.unlock();
    closing.clear();
    releaseFreedMemory();
    lock.lock();
  }
}

}  // namespace vts::db
