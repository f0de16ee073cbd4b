#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/connection.h"

namespace vts::db {

// The base role of every API request: the rights on the tables and the
// helpers that row rules run as the caller.
inline constexpr const char* kApiRole = "vantorel_api";
// What a request runs as: its caller's role, a member of the base role. The
// protocol's procedures are granted to these alone.
inline constexpr const char* kUserRole = "vantorel_user";
inline constexpr const char* kAnonymousRole = "vantorel_anon";

// How a column's text output becomes JSON.
enum class JsonKind {
  string,   // quoted and escaped
  number,   // as written (NaN and infinities quoted)
  boolean,  // t / f
  json,     // json and jsonb: passed through as stored
  other,    // selected through to_json() and passed through
};

struct Column {
  std::string name;
  std::string type;  // as format_type() writes it, usable in a cast
  JsonKind kind = JsonKind::other;
};

struct Table {
  std::string name;
  std::vector<Column> columns;  // in table order

  const Column* column(std::string_view name) const;
  std::unordered_map<std::string, std::size_t> index;
};

struct Function {
  std::string name;
  std::vector<std::string> argumentNames;
  std::vector<std::string> argumentTypes;
  int defaults = 0;  // trailing arguments that may be left out
  bool returnsVoid = false;
  bool returnsSet = false;
};

// The tables and functions of the public schema that API requests may reach,
// read once after the migrations. Names from requests are checked here before
// they become SQL identifiers.
class Catalogue {
 public:
  static std::shared_ptr<const Catalogue> load(Connection& connection);
  // A catalogue of the given tables alone, for code tested without a database.
  static std::shared_ptr<const Catalogue> of(std::vector<Table> tables);

  const Table* table(std::string_view name) const;
  std::vector<const Function*> functions(std::string_view name) const;

 private:
  std::unordered_map<std::string, Table> tables_;
  std::unordered_multimap<std::string, Function> functions_;
};

// "name" with embedded quotes doubled.
std::string quoteIdentifier(std::string_view name);

// A PostgreSQL array literal of texts ('{"a","b\\"c"}'), for one parameter
// that the statement casts to an array.
std::string arrayLiteral(const std::vector<std::string_view>& items);
inline std::string arrayLiteral(const std::vector<std::string>& items) {
  return arrayLiteral(std::vector<std::string_view>(items.begin(), items.end()));
}

}  // namespace vts::db
