#include "admin/arbk_load.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "db/connection.h"
#include "db/transaction.h"
#include "util/json.h"

namespace vts {
namespace {

constexpr std::size_t kBatch = 2000;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The records of CSV text, each with the line it starts on.
std::vector<std::pair<std::size_t, std::vector<std::string>>> records(const std::string& text, char separator) {
  std::vector<std::pair<std::size_t, std::vector<std::string>>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  bool any = false;
  std::size_t line = 1;
  std::size_t rowLine = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == separator) {
      row.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n') {
      row.push_back(field);
      field.clear();
      if (any || !trimmed(row.front()).empty()) rows.emplace_back(rowLine, row);
      row.clear();
      any = false;
      rowLine = ++line;
    } else if (c != '\r') {
      field += c;
      any = true;
    }
  }
  if (quoted) throw std::runtime_error("line " + std::to_string(rowLine) + ": a quote is not closed");
  if (any || !field.empty()) {
    row.push_back(field);
    rows.emplace_back(rowLine, row);
  }
  return rows;
}

}  // namespace

std::vector<ArbkEntry> parseArbkCsv(const std::string& input) {
  std::string text = input;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const std::string firstLine = text.substr(0, text.find('\n'));
  const char separator = firstLine.find(';') != std::string::npos ? ';' : ',';
  const auto rows = records(text, separator);
  if (rows.empty()) throw std::runtime_error("the file is empty");
  std::map<std::string, std::size_t> columns;
  for (std::size_t i = 0; i < rows.front().second.size(); ++i) {
    std::string name = trimmed(rows.front().second[i]);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    columns.emplace(name, i);
  }
  if (!columns.count("nui") || !columns.count("name"))
    throw std::runtime_error("the header must name the columns nui and name");
  const auto cell = [&columns](const std::vector<std::string>& row, const char* column) {
    const auto found = columns.find(column);
    if (found == columns.end() || found->second >= row.size()) return std::string();
    return trimmed(row[found->second]);
  };
  std::vector<ArbkEntry> entries;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& [line, row] = rows[i];
    ArbkEntry entry{cell(row, "nui"),    cell(row, "name"),         cell(row, "kind"),
                    cell(row, "status"), cell(row, "municipality"), cell(row, "trade_name")};
    if (entry.nui.empty() || entry.name.empty())
      throw std::runtime_error("line " + std::to_string(line) + ": a business needs a NUI and a name");
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::size_t loadArbk(db::Connection& connection, const std::vector<ArbkEntry>& entries) {
  db::Transaction transaction(connection);
  for (std::size_t from = 0; from < entries.size(); from += kBatch) {
    Json batch = Json::array();
    for (std::size_t i = from; i < std::min(entries.size(), from + kBatch); ++i) {
      const ArbkEntry& e = entries[i];
      batch.push_back(Json{{"nui", e.nui},
                           {"name", e.name},
                           {"kind", e.kind},
                           {"status", e.status},
                           {"municipality", e.municipality},
                           {"trade_name", e.tradeName}});
    }
    connection.exec(
        "insert into public.arbk_registry (nui, name, kind, status, municipality, trade_name) "
        "select distinct on (x->>'nui') x->>'nui', x->>'name', x->>'kind', x->>'status', x->>'municipality', "
        "x->>'trade_name' from json_array_elements($1::json) with ordinality as e(x, at) "
        "order by x->>'nui', at desc "
        "on conflict (nui) do update set name = excluded.name, kind = excluded.kind, status = excluded.status, "
        "municipality = excluded.municipality, trade_name = excluded.trade_name",
        {batch.dump()});
  }
  transaction.commit();
  return entries.size();
}

}  // namespace vts
