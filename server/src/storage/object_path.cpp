/*
 * Checks an object path byte by byte, then segment by segment, and returns it unchanged or throws
 * at the first broken rule.
 */
#include "storage/object_path.h"

#include "api/api_error.h"
#include "util/json_input.h"

namespace vts {

namespace {

[[noreturn]] void refuse(std::string_view path, const std::string& why) {
  throw ApiError(400, "invalid_key", "Invalid object path '" + std::string(path) + "': " + why);
}

}  // namespace

std::string checkedObjectPath(std::string_view path) {
  if (path.empty()) refuse(path, "it is empty");
  if (path.size() > 1024) refuse(path, "it is longer than 1024 bytes");
  // The message quotes what validUtf8() returns, not the bytes as sent.
  if (validUtf8(path) != path) refuse(validUtf8(path), "it is not valid UTF-8");
  // Unsigned, because bytes from 0x80 could otherwise be negative and count as control characters.
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f) refuse(path, "it holds a control character");
    if (c == '\\') refuse(path, "it holds a backslash");
  }
  std::size_t start = 0;
  for (;;) {
    const auto end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
    // A leading, doubled or trailing slash gives an empty segment, so "/a", "a//b" and "a/" are
    // refused.
    if (segment.empty() || segment == "." || segment == "..") {
      refuse(path, "segments may not be empty, \".\" or \"..\"");
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::string(path);
}

}  // namespace vts
