/*
 * Turns the listener objects of a join message into ChannelListener values and tests changes
 * against them. Parsing does the checking against the catalogue once, so that matching is left
 * with plain string comparisons. A filter is compared with the few ids a change carries, not with
 * its row, which is why parsing limits the columns a filter may name.
 */
#include "realtime/channel_listener.h"

#include <stdexcept>

namespace vts {

namespace {

// A missing key and an explicit null both give the fallback; another type throws rather than being
// converted.
std::string textOr(const Json& object, const char* key, const std::string& fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
  return it->get<std::string>();
}

}  // namespace

bool ChannelListener::matches(const Change& change) const {
  if (change.table != table) return false;
  if (event != "*" && event != change.event) return false;
  if (!filterColumn) return true;
  const std::optional<std::string>* value = nullptr;
  if (*filterColumn == "id") value = &change.id;
  else if (*filterColumn == "company_id") value = &change.companyId;
  else if (*filterColumn == "firm_id") value = &change.firmId;
  else if (*filterColumn == "user_id") value = &change.userId;
  else if (change.keyColumn && *filterColumn == *change.keyColumn) value = &change.id;
  // False when the change does not carry the filter's column, or carries it without a value.
  return value && *value && **value == filterValue;
}

ChannelListener parseChannelListener(const Json& listener, const db::Catalogue& catalogue) {
  if (!listener.is_object()) throw std::invalid_argument("a listener must be an object");
  ChannelListener out;
  out.id = listener.contains("id") ? listener["id"] : Json(nullptr);
  out.event = textOr(listener, "event", "*");
  if (out.event != "*" && out.event != "INSERT" && out.event != "UPDATE" && out.event != "DELETE") {
    throw std::invalid_argument("unknown event \"" + out.event + "\"");
  }
  const std::string schema = textOr(listener, "schema", "public");
  if (schema != "public") throw std::invalid_argument("unknown schema \"" + schema + "\"");
  out.table = textOr(listener, "table", "");
  const db::Table* table = catalogue.table(out.table);
  if (table == nullptr) throw std::invalid_argument("unknown table \"" + out.table + "\"");
  const std::string filter = textOr(listener, "filter", "");
  if (!filter.empty()) {
    // The first "=eq." splits the filter, so "id=eq.a=eq.b" compares id with "a=eq.b".
    const auto eq = filter.find("=eq.");
    if (eq == std::string::npos) throw std::invalid_argument("a filter has the form <column>=eq.<value>");
    const std::string column = filter.substr(0, eq);
    if (table->column(column) == nullptr) {
      throw std::invalid_argument("column " + out.table + "." + column + " does not exist");
    }
    // Elsewhere a firm_id filter is refused at the join, unless the table is user-owned, so the
    // client gets an error instead of silence.
    const bool carriesFirm = out.table == "companies" || out.table == "company_applications";
    // A user-owned row announces its owner and its key (whichever column
    // that is); a filter on another of its columns never matches.
    const bool ownedByUser = table->column("user_id") != nullptr && table->column("company_id") == nullptr;
    const bool announced =
        ownedByUser || column == "id" || column == "company_id" || (column == "firm_id" && carriesFirm);
    if (!announced) throw std::invalid_argument("a filter may compare only id, company_id or a firm's firm_id");
    out.filterColumn = column;
    out.filterValue = filter.substr(eq + 4);
  }
  return out;
}

}  // namespace vts
