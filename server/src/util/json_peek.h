#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vts {

// The text value of `key` among the members of the JSON object `text`, found
// without parsing the other members' values (a long text is passed over by
// looking for its closing quote): for a request that can be turned away on
// one small field before its whole body is parsed. None when `text` is not an
// object as far as it was read, when `key` is missing, not a text or given
// twice, or when a text's escapes are invalid. Whether the rest of `text` is
// valid JSON is not checked: a request found acceptable is parsed in full.
std::optional<std::string> peekTextMember(std::string_view text, std::string_view key);

}  // namespace vts
