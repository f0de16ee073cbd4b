#pragma once

#include <QByteArray>
#include <zlib.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/async/future.h"
#include "platform/data/json_array_batches.h"

namespace vt {

// The body of a read cut into batches of whole rows (JsonArrayBatches) off
// the application's thread, inflated there first when it comes compressed:
// the bytes go to one worker at a time, in order, and each batch is handed
// to `batch` on the application's thread.
class ReplyBatches : public std::enable_shared_from_this<ReplyBatches> {
 public:
  explicit ReplyBatches(std::function<void(QByteArray)> batch)
      : batch_(std::move(batch)), batches_(static_cast<std::size_t>(kBatchBytes)) {}
  ~ReplyBatches() {
    if (inflating_) inflateEnd(&z_);
  }
  ReplyBatches(const ReplyBatches&) = delete;
  ReplyBatches& operator=(const ReplyBatches&) = delete;

  // On the application's thread, as the bytes come.
  void add(QByteArray bytes, bool gzip) {
    const std::lock_guard lock(mutex_);
    if (!started_) {
      started_ = true;
      gzip_ = gzip;
    }
    queue_.push_back(std::move(bytes));
    runLocked();
  }

  // Completes on the application's thread once every batch has been handed
  // over; TransportError when the body stopped short or is no JSON array
  // that closes.
  Future<void> finish() {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
    runLocked();
    return done_.future();
  }

  // No batch is handed over from here on.
  void stop() { stopped_ = true; }

 private:
  static constexpr qsizetype kBatchBytes = 1024 * 1024;

  void runLocked();

  void drain();

  void feed(const QByteArray& bytes);

  void handOver();

  std::function<void(QByteArray)> batch_;
  Completer<void> done_;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::deque<QByteArray> queue_;
  bool started_ = false;
  bool running_ = false;
  bool finishing_ = false;
  bool finished_ = false;
  // Only the worker that drains reads these.
  bool gzip_ = false;
  JsonArrayBatches batches_;
  z_stream z_{};
  bool inflating_ = false;
  bool ended_ = false;
  bool broken_ = false;
  std::vector<char> buffer_ = std::vector<char>(256 * 1024);
};

}  // namespace vt
