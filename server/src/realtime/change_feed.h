#pragma once

#include <string>

#include "db/notification_listener.h"

namespace vts {

class ChangeRecords;

// Hands every change announced on 'vantorel_changes' on to be read and
// delivered.
class ChangeFeed {
 public:
  ChangeFeed(std::string conninfo, ChangeRecords& records);

  // Returns once the first LISTEN is in place (throws when it cannot connect).
  void start() { listener_.start(); }
  void stop() { listener_.stop(); }

 private:
  db::NotificationListener listener_;
};

}  // namespace vts
