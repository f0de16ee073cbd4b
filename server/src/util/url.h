#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vts {

// Decodes %XX escapes; '+' stays a plus sign. nullopt for a broken escape.
std::optional<std::string> percentDecode(std::string_view text);

// Escapes every byte but letters, digits and "-._~" as %XX.
std::string percentEncode(std::string_view text);

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Splits "a=1&b=2" into decoded pairs, in order; throws std::invalid_argument
// for a broken escape.
QueryParams parseQuery(std::string_view query);

}  // namespace vts
