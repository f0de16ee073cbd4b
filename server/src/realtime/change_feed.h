#pragma once

#include <string>

#include "db/notification_listener.h"

namespace vts {

class RealtimeHub;

// Hands every change announced on 'vantorel_changes' to the hub.
class ChangeFeed {
 public:
  ChangeFeed(std::string conninfo, RealtimeHub& hub);

  // Returns once the first LISTEN is in place (throws when it cannot connect).
  void start() { listener_.start(); }
  void stop() { listener_.stop(); }

 private:
  db::NotificationListener listener_;
};

}  // namespace vts
