#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace vts {

// The body of an answer that is sent while it is made: a producer on a
// thread of its own puts pieces, the connection writes them as they come.
// At most `room` bytes wait to be written: put() blocks the producer beyond
// that, so a slow client slows the producer rather than filling memory.
class BodyStream {
 public:
  explicit BodyStream(std::size_t room = 8 * 1024 * 1024) : room_(room) {}
  BodyStream(const BodyStream&) = delete;
  BodyStream& operator=(const BodyStream&) = delete;

  // Producer side. put() is false once the connection has gone: the
  // producer stops. A piece larger than the room waits for an empty queue.
  bool put(std::string piece);
  // The body is complete.
  void finish();
  // The body cannot be completed: the connection is cut, so that the client
  // sees an incomplete answer rather than a short one.
  void fail();

  // Connection side: the next piece, or that there is none yet (then `wake`
  // is called, from the producer's thread, once there is), or the end.
  enum class Next { piece, wait, end, failed };
  Next take(std::string& piece, std::function<void()> wake);
  // The connection has gone: the producer's next put() is false.
  void cancel();

 private:
  std::function<void()> takeWake();  // with mutex_ held

  const std::size_t room_;
  std::mutex mutex_;
  std::condition_variable roomFreed_;
  std::deque<std::string> pieces_;
  std::size_t bytes_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  bool cancelled_ = false;
  std::function<void()> wake_;
};

}  // namespace vts
