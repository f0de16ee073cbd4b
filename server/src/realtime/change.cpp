/*
 * Parses the JSON payload of a change notification into a Change, giving nullopt for broken JSON
 * or a missing table or event.
 */
#include "realtime/change.h"

#include "util/json.h"

namespace vts {

namespace {

// A value that is null, a number or anything else but a string counts as absent.
std::optional<std::string> optionalText(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<Change> Change::fromPayload(const std::string& payload) {
  try {
    const Json json = Json::parse(payload);
    auto table = optionalText(json, "table");
    auto event = optionalText(json, "event");
    if (!table || !event) return std::nullopt;
    Change change;
    change.table = std::move(*table);
    change.event = std::move(*event);
    change.id = optionalText(json, "id");
    change.companyId = optionalText(json, "company_id");
    change.firmId = optionalText(json, "firm_id");
    change.userId = optionalText(json, "user_id");
    change.keyColumn = optionalText(json, "key");
    // record, recordOmitted and afterLoss keep their defaults; the payload does not set them here.
    return change;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace vts
