#include "realtime/change_feed.h"

#include "realtime/change.h"
#include "realtime/realtime_hub.h"

namespace vts {

ChangeFeed::ChangeFeed(std::string conninfo, RealtimeHub& hub)
    : listener_(std::move(conninfo), "vantorel_changes", [&hub](const char* payload) {
        if (auto change = Change::fromPayload(payload)) hub.dispatch(*change);
      }) {}

}  // namespace vts
