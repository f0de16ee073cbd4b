#include "realtime/realtime_hub.h"

#include <boost/asio/execution/context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>

#include "realtime/realtime_session.h"
#include "util/json.h"

namespace vts {

namespace {

// A piece of a batch is one task on an I/O thread: small enough that a burst
// of changes does not hold the thread's HTTP requests for long.
constexpr std::size_t kChangesPerTask = 32;

// Rows that decide who may see a company: a change to one may grant or end
// access, so no earlier answer holds.
bool changesAccess(const std::string& table) {
  return table == "companies" || table == "company_accountants" || table == "profiles" || table == "firms";
}

const void* contextOf(const boost::asio::any_io_executor& executor) {
  return &boost::asio::query(executor, boost::asio::execution::context);
}

Json optionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

std::string changeMessageTail(const Change& change) {
  std::string tail = "\"event\":" + Json(change.event).dump() + ",\"schema\":\"public\",\"table\":" +
                     Json(change.table).dump() + ",\"id\":" + optionalText(change.id).dump() +
                     ",\"company_id\":" + optionalText(change.companyId).dump();
  if (change.record) {
    tail.reserve(tail.size() + change.record->size() + 12);
    tail += ",\"record\":";
    tail += *change.record;
  } else if (change.recordOmitted) {
    tail += ",\"record_omitted\":true";
  }
  tail += '}';
  return tail;
}

void RealtimeHub::add(const std::shared_ptr<RealtimeSession>& session) {
  const auto executor = session->executor();
  const void* context = contextOf(executor);
  std::lock_guard lock(mutex_);
  for (auto& thread : threads_) {
    if (thread.context != context) continue;
    std::erase_if(thread.sessions, [](const auto& weak) { return weak.expired(); });
    thread.sessions.push_back(session);
    return;
  }
  threads_.push_back({executor, context, {session}});
}

void RealtimeHub::dispatch(std::vector<Change> changes) {
  if (changes.empty()) return;
  auto batch = std::make_shared<ChangeBatch>();
  bool accessChanged = false;
  batch->tails.reserve(changes.size());
  for (const auto& change : changes) {
    batch->tails.push_back(changeMessageTail(change));
    accessChanged = accessChanged || changesAccess(change.table) || change.afterLoss;
  }
  batch->changes = std::move(changes);
  // Before any of these changes is checked: answers kept from before an
  // access change may no longer hold.
  if (accessChanged) checker_.forget();

  std::vector<std::pair<boost::asio::any_io_executor, std::vector<std::weak_ptr<RealtimeSession>>>> targets;
  {
    std::lock_guard lock(mutex_);
    for (auto& thread : threads_) {
      std::erase_if(thread.sessions, [](const auto& weak) { return weak.expired(); });
      if (!thread.sessions.empty()) targets.emplace_back(thread.executor, thread.sessions);
    }
  }
  std::shared_ptr<const ChangeBatch> shared = std::move(batch);
  for (std::size_t first = 0; first < shared->changes.size(); first += kChangesPerTask) {
    const std::size_t last = std::min(shared->changes.size(), first + kChangesPerTask);
    const std::uint64_t round = ++round_;
    for (const auto& [executor, sessions] : targets) {
      // Tasks posted to one I/O thread run in the order posted, so each
      // socket sees the changes in the feed's order.
      boost::asio::post(executor, [shared, first, last, round, sessions] {
        const long long now = unixNow();
        for (std::size_t index = first; index < last; ++index) {
          for (const auto& weak : sessions) {
            if (auto session = weak.lock()) session->offer(shared, index, now, round);
          }
        }
      });
    }
  }
}

}  // namespace vts
