#pragma once

#include <optional>
#include <string>

#include "db/catalogue.h"
#include "realtime/change.h"
#include "util/json.h"

namespace vts {

// One postgres-change listener of a joined channel.
struct ChannelListener {
  Json id;            // echoed back in each change
  std::string event;  // *, INSERT, UPDATE or DELETE
  std::string table;
  std::optional<std::string> filterColumn;  // id, company_id, or firm_id of companies
  std::string filterValue;

  bool matches(const Change& change) const;
};

// Reads a listener of a join message; throws std::invalid_argument with the
// reason when it names an unknown table or column or is malformed.
ChannelListener parseChannelListener(const Json& listener, const db::Catalogue& catalogue);

}  // namespace vts
