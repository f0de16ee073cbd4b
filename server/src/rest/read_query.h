#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/url.h"

namespace vts {

enum class FilterOp { eq, neq, gte, lte, in };

// One `<col>=<op>.<value>` of a query string.
struct Filter {
  std::string column;
  FilterOp op = FilterOp::eq;
  std::string value;                // every operator but in
  std::vector<std::string> values;  // in
};

struct OrderTerm {
  std::string column;
  bool descending = false;
  std::optional<bool> nullsFirst;  // database default when empty
};

// A table request's query string: select list (empty: every column),
// filters, order and limit. Syntax errors are thrown as ApiError PGRST100;
// names are not checked here.
struct ReadQuery {
  std::vector<std::string> select;
  std::vector<Filter> filters;
  std::vector<OrderTerm> order;
  std::optional<long long> limit;
};

ReadQuery parseReadQuery(const QueryParams& params);

// The items of "(a,b,"c,d")": quoted items may hold , ( ) and spaces, with \" and \\ escapes.
std::vector<std::string> parseInList(std::string_view text);

}  // namespace vts
