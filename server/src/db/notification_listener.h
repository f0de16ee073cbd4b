#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace vts::db {

// LISTENs on one channel over a dedicated connection, on a thread of its own,
// and hands each notification's payload to `onNotice`. When the connection
// breaks it connects again and then calls `onReconnect`: notifications sent
// meanwhile are lost.
class NotificationListener {
 public:
  NotificationListener(std::string conninfo, std::string channel, std::function<void(const char*)> onNotice,
                       std::function<void()> onReconnect = {})
      : conninfo_(std::move(conninfo)), channel_(std::move(channel)), onNotice_(std::move(onNotice)),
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
  std::function<void(const char*)> onNotice_;
  std::function<void()> onReconnect_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vts::db
