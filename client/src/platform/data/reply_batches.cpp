/*
 * Takes queued pieces of a reply on a pool worker, inflates them when compressed, cuts them into
 * batches and posts these to the application's thread. running_ admits one drain() at a time,
 * which is why the inflate and batch state needs no lock. finish() has to follow the last add(),
 * as it marks the queue's end.
 */
#include "platform/data/reply_batches.h"

#include "platform/async/ui_thread.h"
#include "platform/async/worker_thread.h"
#include "platform/data/rest_error.h"

namespace vt {

void ReplyBatches::runLocked() {
  if (running_) return;
  running_ = true;
  // The task holds a reference to the object, so its owner may let go while the worker runs.
  workerPool().start([self = shared_from_this()] { self->drain(); });
}

void ReplyBatches::drain() {
  for (;;) {
    QByteArray bytes;
    bool last = false;
    {
      const std::lock_guard lock(mutex_);
      if (!queue_.empty()) {
        bytes = std::move(queue_.front());
        queue_.pop_front();
      } else if (finishing_ && !finished_) {
        finished_ = true;
        last = true;
      } else {
        // Cleared under the lock that found the queue empty, so a later add() starts a new task
        // and its bytes are not left waiting.
        running_ = false;
        return;
      }
    }
    if (last) {
      const bool whole = !broken_ && (!gzip_ || ended_ || !started_) && batches_.finish();
      handOver();
      postToUiThread([done = done_, whole] {
        if (whole)
          done.complete();
        else
          done.completeError(std::make_exception_ptr(TransportError("The server's answer was cut short")));
      });
      continue;
    }
    feed(bytes);
    handOver();
  }
}

void ReplyBatches::feed(const QByteArray& bytes) {
  if (broken_) return;
  if (!gzip_) {
    batches_.add(bytes);
    return;
  }
  if (!inflating_) {
    // 15 is zlib's largest window size; adding 16 makes it expect a gzip header.
    if (inflateInit2(&z_, 16 + 15) != Z_OK) {
      broken_ = true;
      return;
    }
    inflating_ = true;
  }
  z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  z_.avail_in = static_cast<uInt>(bytes.size());
  while (z_.avail_in > 0) {
    if (ended_) {
      // Nothing may follow the stream's end.
      broken_ = true;
      return;
    }
    z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
    z_.avail_out = static_cast<uInt>(buffer_.size());
    const int status = inflate(&z_, Z_NO_FLUSH);
    // avail_out is what stayed free: 62144 of 262144 left means 200000 bytes to add.
    batches_.add(QByteArrayView(buffer_.data(), static_cast<qsizetype>(buffer_.size() - z_.avail_out)));
    if (status == Z_STREAM_END) {
      ended_ = true;
    } else if (status != Z_OK) {
      broken_ = true;
      return;
    }
  }
}

void ReplyBatches::handOver() {
  while (std::optional<QByteArray> next = batches_.take()) {
    postToUiThread([self = shared_from_this(), next = std::move(*next)]() mutable {
      // Tested when the posted call runs, so stop() also holds back batches already posted.
      if (!self->stopped_) self->batch_(std::move(next));
    });
  }
}

}  // namespace vt
