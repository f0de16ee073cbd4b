/*
 * Answers a table request with one SQL statement and chooses where that statement runs. handle()
 * finds the table in the catalogue, parses the query and builds text and parameters by method;
 * reads take their text from a per-thread cache keyed by the query's shape. Since cached text
 * holds only placeholders, handle() must push values in the order buildRead() numbered them:
 * filters first, then the limit. Small statements go to db::runAsCaller, large reads to
 * StreamedReads and large writes to LargeWrites. What is refused before that is thrown, while
 * later failures are answered inside the completion.
 */
#include "rest/table_service.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "api/api_error.h"
#include "api/error_answer.h"
#include "api/gzip.h"
#include "db/caller.h"
#include "rest/read_query.h"
#include "rest/row_json.h"
#include "rest/write_body.h"
#include "util/json.h"

namespace vts {

namespace http = boost::beast::http;
using db::quoteIdentifier;

namespace {

// The table's alias in each statement built here. appendWhere() writes it before the filter
// columns, so a statement must declare it; in an update it also tells the table's columns from the
// like-named ones of the record v.
constexpr const char* kTarget = "t0";

// Uses PostgreSQL's own code for an undefined column, so the client sees the same code as if the
// database had refused the name.
[[noreturn]] void unknownColumn(const db::Table& table, const std::string& column) {
  throw ApiError(400, "42703", "column " + table.name + "." + column + " does not exist");
}

const db::Column& columnOf(const db::Table& table, const std::string& name) {
  const db::Column* column = table.column(name);
  if (column == nullptr) unknownColumn(table, name);
  return *column;
}

std::string qualified(const db::Table& table) { return "public." + quoteIdentifier(table.name); }

// Appends " where ..." for the filters; values become parameters.
void appendWhere(std::string& sql, std::vector<db::Param>& params, const db::Table& table,
                 const std::vector<Filter>& filters) {
  // Filters are joined with "and"; an empty list appends nothing.
  for (std::size_t i = 0; i < filters.size(); ++i) {
    const auto& filter = filters[i];
    const auto& column = columnOf(table, filter.column);
    sql += i == 0 ? " where " : " and ";
    sql += std::string(kTarget) + "." + quoteIdentifier(column.name);
    // Numbered from what `params` already holds: a read starts at $1, an update at $2 because its
    // body is $1.
    const std::string placeholder = "$" + std::to_string(params.size() + 1);
    switch (filter.op) {
      // The cast makes the comparison run in the column's type rather than as text.
      case FilterOp::eq: sql += " = " + placeholder + "::" + column.type; break;
      case FilterOp::neq: sql += " <> " + placeholder + "::" + column.type; break;
      case FilterOp::gte: sql += " >= " + placeholder + "::" + column.type; break;
      case FilterOp::lte: sql += " <= " + placeholder + "::" + column.type; break;
      // A list travels as one array parameter, so the text is the same for two values as for
      // fifty. shapeOf() relies on this, as it records the operator but not the number of values.
      case FilterOp::in: sql += " = any(" + placeholder + "::" + column.type + "[])"; break;
    }
    params.push_back(filter.op == FilterOp::in ? db::arrayLiteral(filter.values) : filter.value);
  }
}

// The columns of a write body, checked against the table.
std::vector<std::string> writeColumns(const db::Table& table, const WriteBody& body) {
  for (const auto& column : body.columns) {
    if (table.column(column) == nullptr) {
      throw ApiError(400, "PGRST204",
                     "Could not find the '" + column + "' column of '" + table.name + "' in the schema cache");
    }
  }
  return body.columns;
}

// The text and columns of a read. They depend on the table, the select list,
// each filter's column and operator, the order and whether there is a limit,
// never on the values (those are parameters); so each thread keeps them by
// that shape and builds them once.
struct ReadText {
  std::string sql;
  std::string probe;  // without the asked limit, for one slice of StreamedReads and a row
  std::vector<const db::Column*> selected;
};
// Reads of at most this many rows run on the pipelined connection: those
// with such a limit, and those of one row by its id. Other reads without an
// order run there too, for one slice of StreamedReads and a row, which is
// quick however large the table: a read that yields that row is handed to
// StreamedReads. Ordered ones go there at once, as their first rows may
// need the whole result sorted. Either way no large read holds the thread's
// other requests.
constexpr long long kPipelinedRows = 5000;

bool smallRead(const ReadQuery& query) {
  // The bound is inclusive: a limit of 5000 is small, while 5001 is not unless the id filter below
  // applies.
  if (query.limit && *query.limit <= kPipelinedRows) return true;
  // One equality on id is enough whatever the other filters are, since they can only narrow the
  // result further.
  return std::any_of(query.filters.begin(), query.filters.end(),
                     [](const Filter& filter) { return filter.column == "id" && filter.op == FilterOp::eq; });
}
constexpr std::size_t kReadTextsPerThread = 256;
// Starts at 1 because 0 is the owner a thread's cache begins with, which stands for no service.
std::atomic<std::uint64_t> nextServiceId{1};

// Builds the cache key of a read. Whatever changes the text made by buildRead() must also change
// this key, or a read would be given the SQL of another.
std::string shapeOf(const db::Table& table, const ReadQuery& query) {
  std::string key;
  auto add = [&key](std::string_view text) {
    // The length in front keeps neighbouring names apart: "a", "bc" gives "1:a2:bc" and "ab", "c"
    // gives "2:ab1:c", where plain joining would give "abc" for both.
    key += std::to_string(text.size());
    key += ':';
    key += text;
  };
  add(table.name);
  key += 's';
  for (const auto& column : query.select) add(column);
  key += 'f';
  for (const auto& filter : query.filters) {
    add(filter.column);
    key += static_cast<char>('0' + static_cast<int>(filter.op));
  }
  key += 'o';
  for (const auto& term : query.order) {
    add(term.column);
    key += term.descending ? 'd' : 'a';
    // Three states, as buildRead() writes "nulls first", "nulls last" or nothing.
    key += term.nullsFirst ? (*term.nullsFirst ? 'f' : 'l') : '-';
  }
  // Only the presence of a limit counts, as its value is a parameter.
  key += query.limit ? 'l' : '-';
  return key;
}

// Builds the text for one shape. An empty select list means the table's columns in catalogue
// order; `selected` follows the order of the SQL columns, which is how rowsToJson() is later told
// what each one is.
ReadText buildRead(const db::Table& table, const ReadQuery& query) {
  ReadText read;
  if (query.select.empty()) {
    for (const auto& column : table.columns) read.selected.push_back(&column);
  } else {
    for (const auto& name : query.select) read.selected.push_back(&columnOf(table, name));
  }
  std::string& sql = read.sql;
  sql = "select ";
  for (std::size_t i = 0; i < read.selected.size(); ++i) {
    if (i) sql += ", ";
    sql += selectExpression(*read.selected[i], kTarget);
  }
  sql += " from " + qualified(table) + " " + kTarget;
  // Filled only so that the placeholders get their numbers, then dropped: the values of the query
  // that first built a text must not stay in the cache.
  std::vector<db::Param> params;
  appendWhere(sql, params, table, query.filters);
  for (std::size_t i = 0; i < query.order.size(); ++i) {
    const auto& term = query.order[i];
    sql += i == 0 ? " order by " : ", ";
    sql += std::string(kTarget) + "." + quoteIdentifier(columnOf(table, term.column).name);
    sql += term.descending ? " desc" : " asc";
    if (term.nullsFirst) sql += *term.nullsFirst ? " nulls first" : " nulls last";
  }
  // A written number, not a parameter: the plan kept for the statement is
  // then made for that many rows.
  read.probe = sql + " limit " + std::to_string(StreamedReads::kSliceRows + 1);
  // The limit's placeholder comes after those of the filters: with two filters it is $3.
  if (query.limit) sql += " limit $" + std::to_string(params.size() + 1) + "::bigint";
  return read;
}

// Returns the thread's cached text, building it on a miss. The reference holds only until a later
// call on the same thread clears the map, so callers copy what they need beyond the current
// request step. Being thread_local, the map needs no lock.
const ReadText& readText(std::uint64_t service, const db::Table& table, const ReadQuery& query) {
  thread_local std::uint64_t owner = 0;
  thread_local std::unordered_map<std::string, ReadText> texts;
  // The texts point to columns in a catalogue, so those made for another service are dropped. The
  // size is tested before the lookup, which keeps the map at 256 entries or fewer.
  if (owner != service || texts.size() >= kReadTextsPerThread) {
    texts.clear();
    owner = service;
  }
  std::string shape = shapeOf(table, query);
  auto found = texts.find(shape);
  if (found != texts.end()) return found->second;
  return texts.emplace(std::move(shape), buildRead(table, query)).first->second;
}

// Shapes the answer of a write. With a representation the statement yields a single text value,
// the JSON array of the rows, which is sent as it is; without one the answer is an empty 201 for
// an insert and 204 otherwise.
ApiResponse written(db::Result result, bool representation, int status) {
  if (!representation) return ApiResponse::empty(status == 201 ? 201 : 204);
  return ApiResponse::json(status == 201 ? 201 : 200, result.rows() ? result.text(0, 0) : "[]");
}

}  // namespace

// Splits each header value at commas and semicolons, trims spaces and compares whole items, case
// included. "resolution=merge-duplicates, return=representation" therefore holds both preferences,
// but not "return".
bool prefers(const ApiRequest& request, std::string_view preference) {
  auto [begin, end] = request.raw.equal_range(http::field::prefer);
  for (auto it = begin; it != end; ++it) {
    std::string_view value(it->value().data(), it->value().size());
    std::size_t start = 0;
    // `start` may equal the size after a trailing separator; substr() then gives an empty item and
    // the loop ends.
    while (start <= value.size()) {
      auto stop = value.find_first_of(",;", start);
      std::string_view item = value.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
      while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
      if (item == preference) return true;
      if (stop == std::string_view::npos) break;
      start = stop + 1;
    }
  }
  return false;
}

// The two references are kept, not owned, so both objects must outlive the service.
TableService::TableService(std::shared_ptr<const db::Catalogue> catalogue, StreamedReads& streamed,
                           LargeWrites& largeWrites)
    : id_(nextServiceId++), catalogue_(std::move(catalogue)), streamed_(streamed), largeWrites_(largeWrites) {}

void TableService::handle(const ApiRequest& request, const std::string& tableName, const std::string& userId,
                          const Respond& respond) {
  const db::Table* found = catalogue_->table(tableName);
  if (found == nullptr) {
    throw ApiError(404, "PGRST205", "Could not find the table 'public." + tableName + "' in the schema cache");
  }
  const db::Table& table = *found;
  // Parsed for writes too, because updates and deletes take their filters from the query.
  const ReadQuery query = parseReadQuery(request.query);
  const bool representation = prefers(request, "return=representation");
  db::Statement statement;
  auto& sql = statement.sql;
  auto& params = statement.params;
  int status = 200;
  std::vector<const db::Column*> selected;
  bool largeWrite = false;  // a write that goes to LargeWrites

  switch (request.method()) {
    case http::verb::get: {
      const ReadText& read = readText(id_, table, query);
      selected = read.selected;
      // Must match the order and form in which appendWhere() added parameters when the cached text
      // was built.
      for (const auto& filter : query.filters) {
        params.push_back(filter.op == FilterOp::in ? db::arrayLiteral(filter.values) : filter.value);
      }
      if (!smallRead(query)) {
        StreamedReads::Read large{userId, {read.sql, params}, {read.probe, params}, selected,
                                  acceptsGzip(request.raw), &request.raw};
        // The probe has its limit written into the text and takes no parameter for it, so only the
        // statement gets one. A limit of 8000 cannot pass one slice, so the statement itself
        // serves as probe; with 20000 the probe asks for 10001 rows first.
        if (query.limit) {
          large.statement.params.push_back(std::to_string(*query.limit));
          // A limit within the probe's is the probe.
          if (*query.limit <= static_cast<long long>(StreamedReads::kSliceRows)) large.probe = large.statement;
        }
        if (!query.order.empty()) return streamed_.start(std::move(large), respond);
        // Copied out beforehand, because `large` is moved into the completion within the same call
        // and the order in which arguments are evaluated is not fixed.
        db::Statement probe = large.probe;
        return db::runAsCaller(
            userId, std::move(probe),
            [this, respond, large = std::move(large)](std::exception_ptr failure, db::Result result) mutable {
              if (failure) return respond(errorAnswer(failure, *large.request));
              try {
                // 10001 rows mean that the result goes beyond a slice. They are not passed on:
                // StreamedReads gets the full statement and the `probed` flag. With exactly 10000
                // rows or fewer the result is complete and is answered here.
                if (static_cast<std::size_t>(result.rows()) > StreamedReads::kSliceRows) {
                  large.probed = true;
                  return streamed_.start(std::move(large), respond);
                }
                respond(ApiResponse::json(200, rowsToJson(result, large.columns)));
              } catch (...) {
                // handle() may have returned by now, so an exception has to become an answer here.
                // `large` may already be moved from, but a move leaves its raw request pointer
                // unchanged.
                respond(errorAnswer(std::current_exception(), *large.request));
              }
            });
      }
      if (query.limit) params.push_back(std::to_string(*query.limit));
      sql = read.sql;
      break;
    }
    case http::verb::post: {
      const WriteBody body = scanWriteBody(request.body());
      const bool many = body.many;
      largeWrite = LargeWrites::large(request.body().size(), body.rows);
      // An empty array has no keys to build a column list from, so it is answered without a
      // statement.
      if (body.rows == 0) return respond(ApiResponse::json(201, representation ? "[]" : ""));
      const auto columns = writeColumns(table, body);
      std::string list;
      for (std::size_t i = 0; i < columns.size(); ++i) list += (i ? ", " : "") + quoteIdentifier(columns[i]);
      // The body is passed through as sent: JSON values keep their exact text.
      params.push_back(many ? request.body() : "[" + request.body() + "]");
      // The list names the sent columns on both sides, so that a column left out takes its
      // default; json_populate_recordset alone would give null for it. A single object was wrapped
      // in an array above, so one form of statement serves both.
      sql = "insert into " + qualified(table) + " as " + kTarget + " (" + list + ") select " + list +
            " from json_populate_recordset(null::" + qualified(table) + ", $1::json)";
      // Overwrites just the sent columns of a row whose id exists; its other columns keep their
      // values.
      if (prefers(request, "resolution=merge-duplicates")) {
        if (table.column("id") == nullptr) throw badRequest("table " + table.name + " has no id column to merge on");
        sql += " on conflict (\"id\") do update set ";
        for (std::size_t i = 0; i < columns.size(); ++i) {
          if (i) sql += ", ";
          sql += quoteIdentifier(columns[i]) + " = excluded." + quoteIdentifier(columns[i]);
        }
      }
      status = 201;
      break;
    }
    case http::verb::patch: {
      const WriteBody body = scanWriteBody(request.body());
      if (body.many) throw badRequest("the body of an update must be an object");
      largeWrite = LargeWrites::large(request.body().size(), body.rows);
      const auto columns = writeColumns(table, body);
      // An empty object changes nothing, and "set" with no columns would not be valid SQL.
      if (columns.empty()) return respond(ApiResponse::empty(204));
      // Has to come before appendWhere(): the text below names the body as $1, and the filters are
      // numbered after it.
      params.push_back(request.body());
      sql = "update " + qualified(table) + " as " + kTarget + " set ";
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += ", ";
        sql += quoteIdentifier(columns[i]) + " = v." + quoteIdentifier(columns[i]);
      }
      sql += " from json_populate_record(null::" + qualified(table) + ", $1::json) v";
      appendWhere(sql, params, table, query.filters);
      break;
    }
    case http::verb::delete_: {
      sql = "delete from " + qualified(table) + " as " + kTarget;
      appendWhere(sql, params, table, query.filters);
      break;
    }
    default:
      throw ApiError(405, "PGRST117", "Unsupported HTTP method");
  }

  // Wraps the write so that it returns its rows as one JSON text. Returning the alias's columns
  // leaves out those of v in an update, and coalesce gives "[]" where json_agg over no rows would
  // give null.
  if (request.method() != http::verb::get && representation) {
    sql = "with w as (" + sql + " returning " + kTarget + ".*) select coalesce(json_agg(w), '[]')::text from w";
  }
  const bool read = request.method() == http::verb::get;
  // Holds a raw pointer to the request, which must therefore stay alive until `respond` is called.
  // The columns in `selected` point into the catalogue.
  db::Completion done = [respond, raw = &request.raw, read, representation, status, selected = std::move(selected)](
                            std::exception_ptr failure, db::Result result) {
    if (failure) return respond(errorAnswer(failure, *raw));
    try {
      respond(read ? ApiResponse::json(200, rowsToJson(result, selected))
                   : written(std::move(result), representation, status));
    } catch (...) {
      respond(errorAnswer(std::current_exception(), *raw));
    }
  };
  // `sql` and `params` refer into `statement`, so neither may be used once it is moved.
  if (largeWrite) return largeWrites_.start(userId, std::move(statement), std::move(done));
  db::runAsCaller(userId, std::move(statement), std::move(done));
}

}  // namespace vts
