/*
 * Turns request text into names and values, and text into its escaped form. parseQuery cuts at '&'
 * and at the first '=' before percentDecode sees either half, so an escaped separator stays part
 * of the text: "a%26b=1" is one pair named "a&b". A broken escape comes back as nullopt, which
 * parseQuery turns into an exception.
 */
#include "util/url.h"

#include <cctype>
#include <stdexcept>

namespace vts {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Every request's path and query pass through here: the text between
// escapes is copied in one piece.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', start)) {
    // Both digits must be there: in "%4", i + 2 and the size are both 2, so the escape is broken.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.append(text.data() + start, i - start);
    out += static_cast<char>(high * 16 + low);
    // Past the whole escape, so a decoded '%' is not read again: "%2541" gives "%41".
    start = i + 3;
  }
  out.append(text.data() + start, text.size() - start);
  return out;
}

std::string percentEncode(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, as isalnum is undefined for negative values and c >> 4 must stay within 0 to 15.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

QueryParams parseQuery(std::string_view query) {
  QueryParams params;
  while (!query.empty()) {
    const auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    auto key = percentDecode(pair.substr(0, eq));
    // Without '=' the whole pair is the name and the value is empty.
    auto value = percentDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!key || !value) throw std::invalid_argument("malformed escape in the query string");
    params.emplace_back(std::move(*key), std::move(*value));
  }
  return params;
}

}  // namespace vts
