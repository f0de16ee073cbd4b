#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/data/json.h"

namespace vt {

// The arguments of one tool call, read by type: a value of the wrong type
// fails the call (ToolInputError, whose text goes back to the model) instead
// of being coerced, so "2" is no quantity and only the boolean true is a yes.
class ToolInput {
 public:
  explicit ToolInput(Json input) : input_(input.is_object() ? std::move(input) : Json::object()) {}

  // A text, `fallback` when missing or null.
  QString text(const char* key, const QString& fallback = {}) const;
  // A number, `fallback` when missing or null.
  double number(const char* key, double fallback) const;
  // A number that must be there.
  double requiredNumber(const char* key) const;
  // True only for the boolean true; any other value or none is false.
  bool flag(const char* key) const;
  // A list, empty when missing or null.
  Json list(const char* key) const;
  // The object at `index` of the list under `key`.
  static ToolInput element(const Json& list, std::size_t index, const char* key);

 private:
  const Json* find(const char* key) const;
  Json input_;
};

class ToolInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vt
