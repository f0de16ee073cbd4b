#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "db/connection.h"

namespace vts {

// The day's reminder pass for `day` ("YYYY-MM-DD"): queues one mail per user,
// deadline and day that is due and not sent yet, and answers how many. Runs
// as the server's own role; any number of servers may run it at once.
int sendDeadlineReminders(db::Connection& connection, const std::string& day);

// Today in Kosovo ("YYYY-MM-DD") and the hour there, as the database tells.
struct KosovoNow {
  std::string day;
  int hour = 0;
};
KosovoNow kosovoNow(db::Connection& connection);

// Runs the pass once a day from `hour` o'clock in Kosovo on a thread of its
// own, looking every minute; a negative hour never runs it. A server started
// later in the day runs it at once, which sends nothing already sent.
class ReminderClock {
 public:
  ReminderClock(std::string conninfo, int hour) : conninfo_(std::move(conninfo)), hour_(hour) {}
  ~ReminderClock() { stop(); }

  void start();
  void stop();

 private:
  void run();

  std::string conninfo_;
  int hour_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vts
