#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace vts {

class SessionCache;

// LISTENs on 'vantorel_sessions' over one dedicated connection and tells the
// cache of every session that ends, whichever server instance ended it;
// reconnects when the connection breaks, and then empties the cache, as ends
// may have been announced meanwhile.
class SessionListener {
 public:
  SessionListener(std::string conninfo, SessionCache& cache) : conninfo_(std::move(conninfo)), cache_(cache) {}
  ~SessionListener() { stop(); }
  SessionListener(const SessionListener&) = delete;
  SessionListener& operator=(const SessionListener&) = delete;

  // Returns once the first LISTEN is in place (throws when it cannot connect).
  void start();
  void stop();

 private:
  void run(void* connection);

  std::string conninfo_;
  SessionCache& cache_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vts
