#include "realtime/change_feed.h"

#include <vector>

#include "realtime/change.h"
#include "realtime/change_records.h"

namespace vts {

ChangeFeed::ChangeFeed(std::string conninfo, ChangeRecords& records)
    : listener_(std::move(conninfo), "vantorel_changes", [&records](db::NotificationListener::Notices payloads) {
        // What arrived together goes on together: their rows are read
        // together, then the hub hands them to the I/O threads.
        std::vector<Change> changes;
        for (const auto& payload : payloads) {
          if (auto change = Change::fromPayload(payload)) changes.push_back(std::move(*change));
        }
        records.add(std::move(changes));
      },
      [&records] { records.lost(); }) {}

}  // namespace vts
