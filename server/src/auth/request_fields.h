#pragma once

#include <string>

#include "util/json.h"

namespace vts {

// A text field of an auth request's body; ApiError 400 "validation_failed"
// when it is missing or not text.
std::string textField(const Json& body, const char* key);

// The text without surrounding white space.
std::string trimmed(const std::string& text);

}  // namespace vts
