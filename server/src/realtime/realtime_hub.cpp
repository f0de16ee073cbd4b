#include "realtime/realtime_hub.h"


#include "realtime/realtime_session.h"
#include "util/log.h"

namespace vts {

void RealtimeHub::add(const std::shared_ptr<RealtimeSession>& session) {
  std::lock_guard lock(mutex_);
  std::erase_if(sessions_, [](const auto& weak) { return weak.expired(); });
  sessions_.push_back(session);
}

namespace {

// Rows that decide who may see a company: a change to one may grant or end
// access, so no earlier answer holds.
bool changesAccess(const std::string& table) {
  return table == "companies" || table == "company_accountants" || table == "profiles" || table == "firms";
}

}  // namespace

void RealtimeHub::dispatch(const Change& change) {
  if (changesAccess(change.table)) checker_.forget();
  std::vector<std::shared_ptr<RealtimeSession>> open;
  {
    std::lock_guard lock(mutex_);
    for (const auto& weak : sessions_)
      if (auto session = weak.lock()) open.push_back(std::move(session));
  }
  const long long now = unixNow();
  for (const auto& session : open) {
    auto delivery = session->match(change, now);
    if (!delivery) continue;
    bool visible = false;
    try {
      visible = checkToken_(delivery->token).claims.has_value() && checker_.visible(delivery->userId, change);
    } catch (const std::exception& error) {
      log::error(std::string("realtime access check failed: ") + error.what());
    }
    if (!visible) continue;
    for (const auto& [channel, listener] : delivery->targets) {
      Json message = Json::object();
      message["type"] = "change";
      message["channel"] = channel;
      message["listener"] = listener;
      message["event"] = change.event;
      message["schema"] = "public";
      message["table"] = change.table;
      message["id"] = change.id ? Json(*change.id) : Json(nullptr);
      message["company_id"] = change.companyId ? Json(*change.companyId) : Json(nullptr);
      session->send(message.dump());
    }
  }
}

}  // namespace vts
