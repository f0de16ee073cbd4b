#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "util/json.h"

namespace vts {

// JSON from a client nests at most this deep: far below what the stack of a
// recursive walk over the parsed value (copy, dump, comparison) can take.
inline constexpr std::size_t kJsonDepthLimit = 256;

// Text from a client that is not JSON, or nests deeper than allowed.
class JsonInputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The deepest nesting of arrays and objects in `text`, counting only
// brackets outside strings; stops counting once `limit` is passed.
std::size_t jsonDepth(std::string_view text, std::size_t limit = kJsonDepthLimit);

// Parses JSON that came from a client; throws JsonInputError naming `what`
// ("the body", "a message") when it is not JSON or nests too deep.
Json parseClientJson(std::string_view text, std::string_view what = "the body",
                     std::size_t depthLimit = kJsonDepthLimit);

// `text` with every invalid UTF-8 sequence replaced by U+FFFD and, when
// longer than `maxBytes`, cut at a character boundary with "..." added: safe
// to quote in a message.
std::string validUtf8(std::string_view text, std::size_t maxBytes = std::string_view::npos);

// Serialises without ever failing on text: invalid UTF-8 inside strings is
// replaced.
std::string dumpSafe(const Json& value);

}  // namespace vts
