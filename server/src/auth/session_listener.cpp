/*
 * Passes database notices on to a SessionCache, which must outlive the listener because both
 * callbacks hold it by reference.
 */
#include "auth/session_listener.h"

#include "auth/session_cache.h"

namespace vts {

SessionListener::SessionListener(std::string conninfo, SessionCache& cache)
    : listener_(
          std::move(conninfo), "vantorel_sessions", [&cache](db::NotificationListener::Notices sessionIds) {
            for (const auto& id : sessionIds) cache.ended(id);
          },
          [&cache] { cache.clear(); }) {}

}  // namespace vts
