#pragma once

#include <string_view>

namespace vts {

// Whether `content` begins as a file of the declared `type` (in lower case,
// without parameters) does. A type with no known signature matches any
// content; each kind a bucket can be told to take has one.
bool contentMatchesType(std::string_view type, std::string_view content);

}  // namespace vts
