/*
 * Takes text fields out of a request's JSON body and strips white space around text.
 */
#include "auth/request_fields.h"

#include "api/api_error.h"

namespace vts {

std::string textField(const Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_string()) {
    throw ApiError(400, "validation_failed", std::string("The field \"") + key + "\" is required");
  }
  return body[key].get<std::string>();
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For " ab " first is 1 and the last match 2, so 2 characters are kept.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace vts
