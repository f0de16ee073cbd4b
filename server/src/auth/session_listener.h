#pragma once

#include <string>

#include "db/notification_listener.h"

namespace vts {

class SessionCache;

// Tells the cache of every session that ends, whichever server instance ended
// it (LISTEN 'vantorel_sessions'); after a reconnect it empties the cache, as
// ends may have been announced meanwhile.
class SessionListener {
 public:
  SessionListener(std::string conninfo, SessionCache& cache);

  // Returns once the first LISTEN is in place (throws when it cannot connect).
  void start() { listener_.start(); }
  void stop() { listener_.stop(); }

 private:
  db::NotificationListener listener_;
};

}  // namespace vts
