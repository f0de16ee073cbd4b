#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vts {

std::string base64UrlEncode(std::string_view bytes);
// Standard base64 with padding (mail bodies and SMTP).
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);
// Standard base64 with "=" fill and nothing else (no line breaks, no blanks),
// decoded; none otherwise.
std::optional<std::string> base64Decode(std::string_view text);

std::string sha256Hex(std::string_view bytes);
std::string hexEncode(std::string_view bytes);
// nullopt for text that is not pairs of hexadecimal digits.
std::optional<std::string> hexDecode(std::string_view text);
std::string hmacSha256(std::string_view key, std::string_view message);
bool constantTimeEqual(std::string_view a, std::string_view b);

// Cryptographically random bytes.
std::string randomBytes(std::size_t count);

}  // namespace vts
