/*
 * Reads the arguments of one tool call by key. The typed readers share one lookup that treats null
 * like a missing key, so a fallback covers both; a value of the wrong type throws a ToolInputError
 * naming the key. Only flag differs, giving false in place of an error.
 */
#include "features/assistant/domain/tool_input.h"

#include <cmath>

namespace vt {

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw ToolInputError(std::string("\"") + key + "\" must be " + expected);
}

}  // namespace

// The pointer leads into input_, so it is valid only as long as this object.
const Json* ToolInput::find(const char* key) const {
  const auto found = input_.find(key);
  return found == input_.end() || found->is_null() ? nullptr : &*found;
}

QString ToolInput::text(const char* key, const QString& fallback) const {
  const Json* value = find(key);
  if (!value) return fallback;
  if (!value->is_string()) wrongType(key, "a text");
  return QString::fromStdString(value->get<std::string>());
}

double ToolInput::number(const char* key, double fallback) const {
  const Json* value = find(key);
  if (!value) return fallback;
  if (!value->is_number()) wrongType(key, "a number");
  const double number = value->get<double>();
  // A NaN or an infinity passes is_number, and would otherwise spread through the amounts computed
  // from it.
  if (!std::isfinite(number)) wrongType(key, "a finite number");
  return number;
}

double ToolInput::requiredNumber(const char* key) const {
  if (!find(key)) throw ToolInputError(std::string("\"") + key + "\" is required");
  // The 0 is not used, as the key was just found; number still checks the type.
  return number(key, 0);
}

bool ToolInput::flag(const char* key) const {
  const Json* value = find(key);
  return value && value->is_boolean() && value->get<bool>();
}

Json ToolInput::list(const char* key) const {
  const Json* value = find(key);
  if (!value) return Json::array();
  if (!value->is_array()) wrongType(key, "a list");
  return *value;
}

// The key serves only the message. An index past the end and an element such as 5 fail alike.
ToolInput ToolInput::element(const Json& list, std::size_t index, const char* key) {
  if (index >= list.size() || !list[index].is_object())
    throw ToolInputError(std::string("each element of \"") + key + "\" must be an object");
  return ToolInput(list[index]);
}

}  // namespace vt
