#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vts::db {

// LISTENs on one channel over a dedicated connection, on a thread of its own,
// and hands the payloads of the notifications that arrived together to
// `onNotices`, in order. When the connection
// breaks it connects again and then calls `onReconnect`: notifications sent
// meanwhile are lost.
class NotificationListener {
 public:
  using Notices = std::vector<std::string>;

  NotificationListener(std::string conninfo, std::string channel, std::function<void(Notices)> onNotices,
                       std::function<void()> onReconnect = {})
      : conninfo_(std::move(conninfo)), channel_(std::move(channel)), onNotices_(std::move(onNotices)),
        onReconnect_(std::move(onReconnect)) {}
  ~NotificationListener() { stop(); }
  NotificationListener(const NotificationListener&) = delete;
  NotificationListener& operator=(const NotificationListener&) = delete;

  // Returns once the first LISTEN is in place (throws when it cannot connect).
  void start();
  void stop();

 private:
  void* listen() const;
  void run(void* connection);

  std::string conninfo_;
  std::string channel_;
  std::function<void(Notices)> onNotices_;
  std::function<void()> onReconnect_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vts::db
