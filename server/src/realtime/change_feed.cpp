#include "realtime/change_feed.h"

#include <vector>

#include "realtime/change.h"
#include "realtime/realtime_hub.h"

namespace vts {

ChangeFeed::ChangeFeed(std::string conninfo, RealtimeHub& hub)
    : listener_(std::move(conninfo), "vantorel_changes", [&hub](db::NotificationListener::Notices payloads) {
        // What arrived together goes to the hub together: it hands the
        // changes on to the I/O threads, which deliver them.
        std::vector<Change> changes;
        for (const auto& payload : payloads) {
          if (auto change = Change::fromPayload(payload)) changes.push_back(std::move(*change));
        }
        hub.dispatch(std::move(changes));
      }) {}

}  // namespace vts
