#pragma once

#include <string>
#include <string_view>

namespace vts {

// An object path as stored: segments joined by "/", none of them empty, "."
// or "..", no backslash and no control character, at most 1024 bytes.
// Throws ApiError 400 "invalid_key" otherwise.
std::string checkedObjectPath(std::string_view path);

}  // namespace vts
