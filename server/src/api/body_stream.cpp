/*
 * Passes pieces from the producer to the connection through one queue guarded by mutex_. put()
 * waits for room, while take() leaves a one-shot callback instead of waiting. That callback runs
 * after the lock is released, since it may call take() again.
 */
#include "api/body_stream.h"

namespace vts {

std::function<void()> BodyStream::takeWake() {
  std::function<void()> wake;
  wake.swap(wake_);
  return wake;
}

bool BodyStream::put(std::string piece) {
  std::function<void()> wake;
  {
    std::unique_lock lock(mutex_);
    // With 8 MiB of room and 6 MiB queued, a 3 MiB piece waits until at most 5 MiB are left.
    roomFreed_.wait(lock, [&] { return cancelled_ || bytes_ == 0 || bytes_ + piece.size() <= room_; });
    if (cancelled_) return false;
    bytes_ += piece.size();
    pieces_.push_back(std::move(piece));
    wake = takeWake();
  }
  if (wake) wake();
  return true;
}

void BodyStream::finish() {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    wake = takeWake();
  }
  if (wake) wake();
}

void BodyStream::fail() {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    failed_ = true;
    wake = takeWake();
  }
  if (wake) wake();
}

BodyStream::Next BodyStream::take(std::string& piece, std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  // Queued pieces go out before a failure or the end is reported.
  if (!pieces_.empty()) {
    piece = std::move(pieces_.front());
    pieces_.pop_front();
    bytes_ -= piece.size();
    roomFreed_.notify_all();
    return Next::piece;
  }
  if (failed_) return Next::failed;
  if (finished_) return Next::end;
  wake_ = std::move(wake);
  return Next::wait;
}

void BodyStream::cancel() {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    pieces_.clear();
    bytes_ = 0;
    wake_ = nullptr;
  }
  roomFreed_.notify_all();
}

}  // namespace vts
