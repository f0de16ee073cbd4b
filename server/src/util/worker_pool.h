#pragma once

#include <boost/asio/thread_pool.hpp>
#include <atomic>
#include <cstddef>
#include <functional>

namespace vts {

// Threads for work that blocks (password hashing, pooled database
// connections), so that the I/O threads keep answering table reads meanwhile.
// The queue is bounded: past `queueLimit` waiting tasks, `post` refuses.
class WorkerPool {
 public:
  WorkerPool(std::size_t threads, std::size_t queueLimit);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False (and `task` not run) when the queue is full.
  bool post(std::function<void()> task);
  void stop();

 private:
  boost::asio::thread_pool pool_;
  std::size_t queueLimit_;
  std::atomic<std::size_t> waiting_{0};
};

}  // namespace vts
