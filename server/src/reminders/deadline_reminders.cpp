/*
 * Queues the day's deadline reminders through a database function and drives that from a
 * background thread. start() launches run(), which about every minute asks the database for the
 * day and hour in Kosovo and queues the mails once the hour has come and the day is not yet done.
 * stop() sets the flag under the mutex, wakes the thread and joins it.
 */
#include "reminders/deadline_reminders.h"

#include <chrono>
#include <memory>

#include "util/log.h"

namespace vts {

int sendDeadlineReminders(db::Connection& connection, const std::string& day) {
  auto queued = connection.exec("select public.send_deadline_reminders($1::date)", {day});
  return static_cast<int>(queued.number(0, 0));
}

KosovoNow kosovoNow(db::Connection& connection) {
  auto now = connection.exec(
      "select (now() at time zone 'Europe/Belgrade')::date::text,"
      "       extract(hour from now() at time zone 'Europe/Belgrade')::integer");
  return {now.text(0, 0), static_cast<int>(now.number(0, 1))};
}

void ReminderClock::start() {
  if (hour_ < 0) return;
  thread_ = std::thread([this] { run(); });
}

void ReminderClock::stop() {
  {
    // Without the lock the flag could change between run()'s test of it and its sleep, and the
    // wake-up would be lost.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReminderClock::run() {
  std::unique_ptr<db::Connection> connection;
  std::string done;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    try {
      if (!connection || !connection->healthy()) connection = std::make_unique<db::Connection>(conninfo_);
      const KosovoNow now = kosovoNow(*connection);
      if (now.hour >= hour_ && now.day != done) {
        const int queued = sendDeadlineReminders(*connection, now.day);
        // Set only once the pass has succeeded: a failed one is tried again a minute later, on a
        // new connection.
        done = now.day;
        log::info("deadline reminders of " + now.day + ": " + std::to_string(queued) + " mails queued");
      }
    } catch (const std::exception& error) {
      log::warn(std::string("deadline reminders failed: ") + error.what());
      connection.reset();
    }
    lock.lock();
    wake_.wait_for(lock, std::chrono::minutes(1), [this] { return stopping_; });
  }
}

}  // namespace vts
