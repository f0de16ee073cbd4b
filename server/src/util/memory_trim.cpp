#include "util/memory_trim.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vts {

namespace {

// A trim waits for this long without a further ask,
constexpr auto kQuiet = std::chrono::seconds(1);
// but never longer than this after the first ask it serves.
constexpr auto kLongest = std::chrono::seconds(10);
// Blocks up to this size come from malloc's heaps, where freed ones are reused
// (the most glibc takes; bodies and answers are bounded well below what the
// heaps hold).
constexpr int kMappedFrom = 32 * 1024 * 1024;
// Freed memory at the top of a heap is left for the trim to give back.
constexpr int kKeptAtTop = 256 * 1024 * 1024;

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
      const auto now = Clock::now();
      if (!asked_) firstAsk_ = now;
      asked_ = true;
      lastAsk_ = now;
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  using Clock = std::chrono::steady_clock;

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return asked_ || stopping_; });
      if (stopping_) return;
      const auto due = std::min(lastAsk_ + kQuiet, firstAsk_ + kLongest);
      if (Clock::now() < due) {
        // A later ask moves the trim on: waiting again reads the new time.
        if (wake_.wait_until(lock, due, [this] { return stopping_; })) return;
        continue;
      }
      asked_ = false;
      lock.unlock();
      malloc_trim(0);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  Clock::time_point firstAsk_;  // of the asks the next trim serves
  Clock::time_point lastAsk_;
  std::thread thread_;
};

}  // namespace

void keepFreedMemoryForReuse() {
  // One heap for every thread: a trim gives back the free memory at the top of
  // the main heap only, so what a thread's own heap kept at its top would stay.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
}

void releaseFreedMemory() {
  static Trimmer trimmer;
  trimmer.ask();
}

}  // namespace vts
