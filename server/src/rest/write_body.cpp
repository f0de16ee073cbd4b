/*
 * Checks a write body while it is parsed and notes its row count and columns without keeping the
 * rows. The parser calls RowScanner for each event; `depth_` counts the open objects and arrays,
 * and the outermost one decides whether rows sit at depth 1 or 2. The first row sets the columns,
 * and each later row is compared with them when it ends. A broken rule throws out of the callback,
 * which stops the parse.
 */
#include "rest/write_body.h"

#include <algorithm>

#include "api/api_error.h"
#include "util/json_input.h"

namespace vts {

namespace {

// Follows the parse event by event; throws as soon as the body breaks a rule.
class RowScanner : public nlohmann::json_sax<Json> {
 public:
  explicit RowScanner(std::size_t rowLimit) : rowLimit_(rowLimit) {}

  WriteBody result;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }

  bool start_object(std::size_t) override {
    if (depth_ == 0) {
      result.many = false;
      startRow();
    } else if (depth_ == 1 && result.many) {
      startRow();
    }
    return enter();
  }
  bool key(string_t& name) override {
    // Only a row's own keys count: in [{"a":{"b":1}}] "a" arrives at depth 2 and is kept, while
    // "b" arrives at depth 3 and is passed over.
    if (depth_ == rowDepth()) {
      if (result.rows == 1) {
        if (std::find(result.columns.begin(), result.columns.end(), name) == result.columns.end()) {
          result.columns.push_back(name);
        }
      } else {
        keys_.push_back(name);
      }
    }
    return true;
  }
  bool end_object() override {
    --depth_;
    // The depth is already lowered here, so a row of an array has ended when it is back at 1. The
    // first row has nothing to be compared with.
    if (depth_ == rowDepth() - 1 && result.rows > 1) endRow();
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) result.many = true;
    else if (depth_ == 1 && result.many) throw badRequest("every row must be a JSON object");
    return enter();
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    throw badRequest("the body is not valid JSON");
  }

 private:
  std::size_t rowDepth() const { return result.many ? 2 : 1; }

  // Scalars are refused where a row is expected and accepted deeper, as column values or inside
  // them.
  bool value() {
    if (depth_ == 0) throw badRequest("the body must be a row object or an array of rows");
    if (depth_ == 1 && result.many) throw badRequest("every row must be a JSON object");
    return true;
  }

  bool enter() {
    if (++depth_ > kJsonDepthLimit) {
      throw badRequest("the body nests deeper than " + std::to_string(kJsonDepthLimit) + " levels");
    }
    return true;
  }

  void startRow() {
    // Counted as the row opens, so with a limit of 10000 the 10001st is refused before its content
    // is read.
    if (++result.rows > rowLimit_) {
      throw ApiError(413, "payload_too_large", "A write takes at most " + std::to_string(rowLimit_) + " rows");
    }
    keys_.clear();
  }

  // Every later row has exactly the first row's keys (a repeated key counts once).
  void endRow() {
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    // Sorted once, at the end of the second row; the first row's columns no longer change after
    // that. If the first row has no keys, both lists are rightly empty.
    if (sortedColumns_.size() != result.columns.size()) {
      sortedColumns_ = result.columns;
      std::sort(sortedColumns_.begin(), sortedColumns_.end());
    }
    if (keys_ != sortedColumns_) throw badRequest("All object keys must match");
  }

  std::size_t rowLimit_;
  std::size_t depth_ = 0;
  std::vector<std::string> keys_;
  std::vector<std::string> sortedColumns_;
};

}  // namespace

WriteBody scanWriteBody(std::string_view body, std::size_t rowLimit) {
  RowScanner scanner(rowLimit);
  // The result can be ignored, since the callbacks return true or throw.
  Json::sax_parse(body, &scanner);
  return std::move(scanner.result);
}

}  // namespace vts
