/*
 * Puts tasks on a Boost.Asio thread pool and counts, per kind, how many hold a place there. A kind
 * below its share goes to the pool at once; past it, tasks wait in the kind's own deque, and a
 * task that ends hands its place to the next. mutex_ guards counts and deques and is released
 * before a task is posted.
 */
#include "util/worker_pool.h"

#include <algorithm>
#include <boost/asio/post.hpp>

namespace vts {

WorkerPool::WorkerPool(std::size_t threads, std::size_t queueLimit) : pool_(threads), queueLimit_(queueLimit) {
  // At least one, or a small pool would leave a kind without a place: 2 / 4 is 0.
  const auto part = [threads](std::size_t divisor) { return std::max<std::size_t>(1, threads / divisor); };
  lines_[index(Work::accounts)].share = part(4);
  lines_[index(Work::signIn)].share = part(2);
  lines_[index(Work::files)].share = part(4);
  lines_[index(Work::functions)].share = part(2);
  lines_[index(Work::refresh)].share = part(4);
  lines_[index(Work::other)].share = threads;
}

// The join must come while mutex_ and lines_ exist: declared after pool_, they are destroyed
// before it.
WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::post(Work kind, std::function<void()> task) {
  const std::size_t at = index(kind);
  {
    std::lock_guard lock(mutex_);
    Line& line = lines_[at];
    if (line.running >= line.share) {
      if (waiting_ >= queueLimit_) return false;
      line.waiting.push_back(std::move(task));
      ++waiting_;
      return true;
    }
    ++line.running;
  }
  launch(at, std::move(task));
  return true;
}

// Runs `task`, then the next waiting one of its kind in the same place.
void WorkerPool::launch(std::size_t kind, std::function<void()> task) {
  boost::asio::post(pool_, [this, kind, task = std::move(task)] {
    try {
      task();
    } catch (...) {
      // Tasks answer their own failures; nothing may end a worker thread.
    }
    std::function<void()> next;
    {
      std::lock_guard lock(mutex_);
      Line& line = lines_[kind];
      if (line.waiting.empty()) {
        --line.running;
        return;
      }
      // `running` stays unchanged, as the place passes straight to this task.
      next = std::move(line.waiting.front());
      line.waiting.pop_front();
      --waiting_;
    }
    launch(kind, std::move(next));
  });
}

void WorkerPool::stop() {
  // Tasks not yet started may be dropped; join waits for the running ones.
  pool_.stop();
  pool_.join();
}

}  // namespace vts
