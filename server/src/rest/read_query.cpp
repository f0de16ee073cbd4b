/*
 * Turns the parameters of a table request into a ReadQuery. parseReadQuery takes select, order and
 * limit by their key and reads every other key as a column to filter on; it hands the values to
 * small parsers for lists, filters, order terms and in lists. Whatever does not fit the syntax is
 * thrown as a bad request, so a ReadQuery is returned whole or not at all.
 */
#include "rest/read_query.h"

#include "api/api_error.h"

namespace vts {

namespace {

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Empty items are kept: "a,,b" gives three and an empty text gives one, which lets the callers
// refuse them.
std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    // Without a further comma the count is huge, and substr cuts it to the rest of the text.
    out.push_back(trim(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

Filter parseFilter(const std::string& column, std::string_view text) {
  // Only the first dot separates, so a value may hold dots: "eq.1.5" compares with "1.5".
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) {
    throw badRequest("\"" + std::string(text) + "\" is not a filter: expected <operator>.<value>");
  }
  const std::string_view op = text.substr(0, dot);
  const std::string_view value = text.substr(dot + 1);
  Filter filter{.column = column};
  if (op == "eq") filter.op = FilterOp::eq;
  else if (op == "neq") filter.op = FilterOp::neq;
  else if (op == "gte") filter.op = FilterOp::gte;
  else if (op == "lte") filter.op = FilterOp::lte;
  else if (op == "in") {
    filter.op = FilterOp::in;
    filter.values = parseInList(value);
    return filter;
  } else {
    throw badRequest("unknown filter operator \"" + std::string(op) + "\"");
  }
  filter.value = std::string(value);
  return filter;
}

OrderTerm parseOrderTerm(const std::string& term) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto dot = term.find('.', start);
    parts.push_back(term.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  OrderTerm order{.column = parts[0]};
  // Three parts at most, as in "name.desc.nullslast"; a column name holding a dot cannot be
  // written here.
  if (order.column.empty() || parts.size() > 3) throw badRequest("\"" + term + "\" is not an order term");
  // The direction may only come first, while the place of nulls may follow the column directly, as
  // in "name.nullsfirst". The tests of nullsFirst ask whether it has been set, not whether it is
  // true, so a second such word is refused.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const auto& part = parts[i];
    if (i == 1 && part == "asc") order.descending = false;
    else if (i == 1 && part == "desc") order.descending = true;
    else if (part == "nullsfirst" && !order.nullsFirst) order.nullsFirst = true;
    else if (part == "nullslast" && !order.nullsFirst) order.nullsFirst = false;
    else throw badRequest("\"" + term + "\" is not an order term");
  }
  return order;
}

}  // namespace

std::vector<std::string> parseInList(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
    throw badRequest("an in filter takes a list in parentheses: in.(a,b)");
  }
  text = text.substr(1, text.size() - 2);
  std::vector<std::string> items;
  // "()" is an empty list, but "(,)" goes on and gives two empty items.
  if (text.empty()) return items;
  std::size_t i = 0;
  for (;;) {
    std::string item;
    if (i < text.size() && text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        // A backslash takes the next character as it stands, so \" does not end the item.
        if (c == '\\' && i < text.size()) {
          item += text[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          item += c;
        }
      }
      if (!closed) throw badRequest("unterminated quoted value in an in filter");
      if (i < text.size() && text[i] != ',') throw badRequest("a quoted value in an in filter must end its item");
    } else {
      const auto comma = text.find(',', i);
      item = std::string(text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
      // Unquoted items keep their spaces, and these characters are refused since they would make
      // the list's structure ambiguous.
      if (item.find_first_of("()\"") != std::string::npos) {
        throw badRequest("a value holding ( ) or \" must be quoted in an in filter");
      }
      i = comma == std::string_view::npos ? text.size() : comma;
    }
    items.push_back(std::move(item));
    if (i >= text.size()) break;
    ++i;  // the comma
  }
  return items;
}

ReadQuery parseReadQuery(const QueryParams& params) {
  ReadQuery query;
  for (const auto& [key, value] : params) {
    if (key == "select") {
      const auto list = splitList(value);
      // A lone "*" leaves the select list empty; mixed with other columns it is refused.
      if (!(list.size() == 1 && list[0] == "*")) {
        for (const auto& column : list) {
          if (column.empty() || column == "*") throw badRequest("malformed select list \"" + value + "\"");
          query.select.push_back(column);
        }
      }
    } else if (key == "order") {
      for (const auto& term : splitList(value)) query.order.push_back(parseOrderTerm(term));
    } else if (key == "limit") {
      // `used` catches trailing text: "12x" converts to 12 but uses two of its three characters.
      // When stoll throws, limit stays -1 and is refused too, which also covers an empty value.
      std::size_t used = 0;
      long long limit = -1;
      try {
        limit = std::stoll(value, &used);
      } catch (const std::exception&) {
      }
      if (used != value.size() || limit < 0) throw badRequest("limit must be a whole number, not \"" + value + "\"");
      query.limit = limit;
    } else {
      query.filters.push_back(parseFilter(key, value));
    }
  }
  return query;
}

}  // namespace vts
