#include "util/json_peek.h"

#include <cstring>

#include "util/json.h"

namespace vts {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Peek {
 public:
  explicit Peek(std::string_view text) : text_(text) {}

  void skipBlank() {
    while (at_ < text_.size() && blank(text_[at_])) ++at_;
  }

  bool take(char c) {
    skipBlank();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool next(char c) {
    skipBlank();
    return at_ < text_.size() && text_[at_] == c;
  }

  // A quoted text from its opening quote, as written (quotes included).
  std::optional<std::string_view> quoted() {
    skipBlank();
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    const std::size_t start = at_;
    std::size_t from = at_ + 1;
    for (;;) {
      const void* found = std::memchr(text_.data() + from, '"', text_.size() - from);
      if (found == nullptr) return std::nullopt;
      const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
      std::size_t slashes = 0;
      while (quote - slashes > start + 1 && text_[quote - slashes - 1] == '\\') ++slashes;
      from = quote + 1;
      if (slashes % 2 == 0) break;
    }
    at_ = from;
    return text_.substr(start, from - start);
  }

  // Passes over a value other than a text: a number, a literal, or an array
  // or object with the texts inside it.
  bool skipValue() {
    skipBlank();
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        if (!quoted()) return false;
        continue;
      }
      if (c == '[' || c == '{') ++depth;
      if (c == ']' || c == '}') {
        if (depth == 0) return true;
        --depth;
      }
      if (c == ',' && depth == 0) return true;
      ++at_;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The text a quoted JSON text stands for; none when its escapes or its UTF-8
// are invalid. Plain ASCII, as a long base64 text is, is taken as it stands.
std::optional<std::string> unquoted(std::string_view quoted) {
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  bool plain = true;
  for (const char c : inner) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) {
      plain = false;
      break;
    }
  }
  if (plain) return std::string(inner);
  const Json value = Json::parse(quoted, nullptr, false);
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

std::optional<std::string> peekTextMember(std::string_view text, std::string_view key) {
  Peek peek(text);
  if (!peek.take('{')) return std::nullopt;
  std::optional<std::string> found;
  if (peek.take('}')) return std::nullopt;
  for (;;) {
    const auto name = peek.quoted();
    if (!name || !peek.take(':')) return std::nullopt;
    const auto member = unquoted(*name);
    if (!member) return std::nullopt;
    if (*member == key) {
      if (found || !peek.next('"')) return std::nullopt;
      const auto value = peek.quoted();
      if (!value) return std::nullopt;
      found = unquoted(*value);
      if (!found) return std::nullopt;
    } else if (peek.next('"')) {
      if (!peek.quoted()) return std::nullopt;
    } else if (!peek.skipValue()) {
      return std::nullopt;
    }
    if (peek.take(',')) continue;
    if (peek.take('}')) return found;
    return std::nullopt;
  }
}

}  // namespace vts
