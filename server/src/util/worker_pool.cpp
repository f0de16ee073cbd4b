#include "util/worker_pool.h"

#include <boost/asio/post.hpp>

namespace vts {

WorkerPool::WorkerPool(std::size_t threads, std::size_t queueLimit) : pool_(threads), queueLimit_(queueLimit) {}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::post(std::function<void()> task) {
  if (waiting_.fetch_add(1) >= queueLimit_) {
    waiting_.fetch_sub(1);
    return false;
  }
  boost::asio::post(pool_, [this, task = std::move(task)] {
    waiting_.fetch_sub(1);
    try {
      task();
    } catch (...) {
      // Tasks answer their own failures; nothing may end a worker thread.
    }
  });
  return true;
}

void WorkerPool::stop() {
  pool_.stop();
  pool_.join();
}

}  // namespace vts
