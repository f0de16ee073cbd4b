#include "util/memory_trim.h"

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vts {

namespace {

constexpr auto kInterval = std::chrono::seconds(1);

class Trimmer {
 public:
  ~Trimmer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void ask() {
    {
      std::lock_guard lock(mutex_);
      asked_ = true;
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    auto next = std::chrono::steady_clock::now();
    for (;;) {
      wake_.wait(lock, [this] { return asked_ || stopping_; });
      if (stopping_) return;
      // At most once an interval: a wait that ends early goes round again.
      if (wake_.wait_until(lock, next, [this] { return stopping_; })) return;
      asked_ = false;
      lock.unlock();
      malloc_trim(0);
      lock.lock();
      next = std::chrono::steady_clock::now() + kInterval;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

void releaseFreedMemory() {
  static Trimmer trimmer;
  trimmer.ask();
}

}  // namespace vts
