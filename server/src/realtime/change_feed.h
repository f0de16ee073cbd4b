#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace vts {

class RealtimeHub;

// LISTENs on 'vantorel_changes' over one dedicated connection, reads the
// notifications and hands the changes to the hub; reconnects when the
// connection breaks.
class ChangeFeed {
 public:
  ChangeFeed(std::string conninfo, RealtimeHub& hub) : conninfo_(std::move(conninfo)), hub_(hub) {}
  ~ChangeFeed() { stop(); }

  // Returns once the first LISTEN is in place (throws when it cannot connect).
  void start();
  void stop();

 private:
  void run(void* connection);

  std::string conninfo_;
  RealtimeHub& hub_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vts
