#pragma once

#include <string>
#include <vector>

namespace vts {

namespace db {
class Connection;
}

// One registry entry as the CSV file gives it.
struct ArbkEntry {
  std::string nui;
  std::string name;
  std::string kind;
  std::string status;
  std::string municipality;
  std::string tradeName;
};

// The entries of a registry CSV file: a header row naming the columns "nui",
// "name", "kind", "status", "municipality" and optionally "trade_name" (in
// any order; "nui" and "name" required), then one row per business.
// Separator "," or ";" (the one the header uses); fields may be quoted with
// doubled quotes inside. Throws std::runtime_error naming the line of a row
// without NUI or name, or of an unclosed quote.
std::vector<ArbkEntry> parseArbkCsv(const std::string& text);

// Inserts the entries into the registry, replacing the stored entry of the
// same NUI; entries not in the file stay. All or nothing. Returns how many
// were written.
std::size_t loadArbk(db::Connection& connection, const std::vector<ArbkEntry>& entries);

}  // namespace vts
