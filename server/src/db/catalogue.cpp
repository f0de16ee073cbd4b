/*
 * Builds an in-memory picture of the public schema's tables and functions and answers lookups by
 * name from it. load() fills it with two queries filtered by role privileges, while of() indexes
 * tables handed to it. Both return a pointer to a const object, and the pointers that lookups give
 * out last only as long as that object. The helpers at the end write names and lists as quoted SQL
 * text.
 */
#include "db/catalogue.h"

namespace vts::db {

namespace {

// Empty text gives an empty list, not one empty item, so a function without arguments gets no
// argument types. Empty items elsewhere are kept: "a,,b" split at ',' gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// A domain has its own typname but its base type's category, so one over text becomes a string
// while one over int4 falls through to other.
JsonKind kindOf(const std::string& category, const std::string& type) {
  if (type == "json" || type == "jsonb") return JsonKind::json;
  if (type == "bool") return JsonKind::boolean;
  if (category == "S") return JsonKind::string;
  if (type == "int2" || type == "int4" || type == "int8" || type == "float4" || type == "float8" ||
      type == "numeric") {
    return JsonKind::number;
  }
  return JsonKind::other;
}

}  // namespace

const Column* Table::column(std::string_view name) const {
  auto it = index.find(std::string(name));
  return it == index.end() ? nullptr : &columns[it->second];
}

std::shared_ptr<const Catalogue> Catalogue::of(std::vector<Table> tables) {
  auto catalogue = std::make_shared<Catalogue>();
  for (auto& table : tables) {
    table.index.clear();
    for (std::size_t i = 0; i < table.columns.size(); ++i) table.index.emplace(table.columns[i].name, i);
    std::string name = table.name;
    catalogue->tables_.emplace(std::move(name), std::move(table));
  }
  return catalogue;
}

std::shared_ptr<const Catalogue> Catalogue::load(Connection& connection) {
  auto catalogue = std::make_shared<Catalogue>();
  auto columns = connection.exec(
      "select c.relname, a.attname, format_type(a.atttypid, a.atttypmod), t.typcategory, t.typname"
      "  from pg_class c"
      "  join pg_namespace n on n.oid = c.relnamespace"
      "  join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped"
      "  join pg_type t on t.oid = a.atttypid"
      " where n.nspname = 'public' and c.relkind in ('r', 'v', 'p')"
      "   and has_table_privilege($1, c.oid, 'SELECT')"
      " order by c.relname, a.attnum",
      {std::string(kApiRole)});
  for (int i = 0; i < columns.rows(); ++i) {
    auto& table = catalogue->tables_[columns.text(i, 0)];
    table.name = columns.text(i, 0);
    // Taken before push_back, size() is the position the column is about to get: 0 for a table's
    // first column.
    table.index.emplace(columns.text(i, 1), table.columns.size());
    table.columns.push_back({columns.text(i, 1), columns.text(i, 2), kindOf(columns.text(i, 3), columns.text(i, 4))});
  }
  // Arguments are joined with chr(31), which split() takes apart below. Functions with OUT, INOUT,
  // VARIADIC or TABLE arguments have proargmodes set and are left out. A function that names none
  // of its arguments gets an empty name list beside its full type list.
  auto functions = connection.exec(
      "select p.proname,"
      "       coalesce(array_to_string(p.proargnames[1:p.pronargs], chr(31)), ''),"
      "       coalesce((select string_agg(format_type(t, null), chr(31) order by i)"
      "                   from unnest(p.proargtypes::oid[]) with ordinality u(t, i)), ''),"
      "       p.pronargdefaults, p.prorettype = 'void'::regtype, p.proretset"
      "  from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
      " where n.nspname = 'public' and p.prokind = 'f' and p.prorettype <> 'trigger'::regtype"
      "   and p.proargmodes is null"
      // A caller's role may execute it and the base role may not: the
      // base role's functions are helpers that no route offers.
      "   and (has_function_privilege($2, p.oid, 'EXECUTE') or has_function_privilege($3, p.oid, 'EXECUTE'))"
      "   and not has_function_privilege($1, p.oid, 'EXECUTE')",
      {std::string(kApiRole), std::string(kUserRole), std::string(kAnonymousRole)});
  for (int i = 0; i < functions.rows(); ++i) {
    Function function{
        .name = functions.text(i, 0),
        .argumentNames = split(functions.text(i, 1), '\x1f'),
        .argumentTypes = split(functions.text(i, 2), '\x1f'),
        .defaults = static_cast<int>(functions.number(i, 3)),
        .returnsVoid = functions.flag(i, 4),
        .returnsSet = functions.flag(i, 5),
    };
    catalogue->functions_.emplace(function.name, std::move(function));
  }
  return catalogue;
}

const Table* Catalogue::table(std::string_view name) const {
  auto it = tables_.find(std::string(name));
  return it == tables_.end() ? nullptr : &it->second;
}

// Overloads come back together, in no promised order; an unknown name gives an empty list.
std::vector<const Function*> Catalogue::functions(std::string_view name) const {
  std::vector<const Function*> out;
  auto [begin, end] = functions_.equal_range(std::string(name));
  for (auto it = begin; it != end; ++it) out.push_back(&it->second);
  return out;
}

// Quoting each item keeps commas, braces, the word NULL and empty strings as plain text. No items
// give {}.
std::string arrayLiteral(const std::vector<std::string_view>& items) {
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += '"';
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

// The name a"b becomes "a""b", so a quote inside it cannot end the identifier.
std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace vts::db
