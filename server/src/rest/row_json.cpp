/*
 * Writes database rows as JSON objects straight into one string. appendRows, behind all the public
 * row functions, goes over the result twice: first it adds up the size and collects the cells,
 * then it writes them through a bare pointer with no bounds checks. The two passes must therefore
 * agree on every byte, and a change to how a value is written needs the same change where it is
 * counted. The string helpers test many bytes at once, as most of their work is finding out that
 * nothing needs an escape.
 */
#include "rest/row_json.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vts {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether any of the eight bytes is a control character, '"' or '\'.
bool needsEscape(std::uint64_t bytes) {
  // The high bit of a byte is set when subtracting one borrows, as it does for zero, and ~v leaves
  // out bytes that had the bit already. A borrow can also mark the byte above a zero one, so the
  // result tells whether there is a zero byte, not which one it is.
  const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  // The same with 0x20: a newline, 0x0a - 0x20, wraps to 0xea with the high bit set, while 'A',
  // 0x41 - 0x20, gives 0x21 without it. UTF-8 bytes from 0x80 up are left out by ~bytes.
  const std::uint64_t control = (bytes - kOnes * 0x20) & ~bytes & kHighs;
  return (control | zeroIn(bytes ^ (kOnes * '"')) | zeroIn(bytes ^ (kOnes * '\\'))) != 0;
}

// Whether `text` needs no escape in a JSON string (the common case), many
// bytes at a time; a short text is checked padded with spaces.
#if defined(__SSE2__)
bool plainBlock(const char* in) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // The minimum with 0x1f equals the byte just when it is at most 0x1f. It has to be the unsigned
  // minimum, or bytes from 0x80 up would count as negative and so as control characters.
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1f)), bytes);
  const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
  return _mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))) == 0;
}
constexpr std::size_t kBlock = 16;
#else
bool plainBlock(const char* in) {
  std::uint64_t bytes;
  std::memcpy(&bytes, in, 8);
  return !needsEscape(bytes);
}
constexpr std::size_t kBlock = 8;
#endif

bool plain(std::string_view text) {
  const char* in = text.data();
  const std::size_t size = text.size();
  if (size < kBlock) {
    char padded[kBlock];
    std::memset(padded, ' ', kBlock);
    if (size) std::memcpy(padded, in, size);
    return plainBlock(padded);
  }
  for (std::size_t i = 0; i + kBlock <= size; i += kBlock)
    if (!plainBlock(in + i)) return false;
  // The tail is checked with a block that ends at the text's end and may overlap the one before:
  // for 20 bytes in blocks of 16, bytes 0 to 15 and then 4 to 19.
  return plainBlock(in + size - kBlock);
}

// The length of `text` written as a JSON string, quotes included.
std::size_t stringSize(std::string_view text) {
  std::size_t size = text.size() + 2;
  if (plain(text)) return size;
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in != end) {
    while (end - in >= 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, in, 8);
      if (needsEscape(bytes)) break;
      in += 8;
    }
    if (in == end) break;
    const auto c = static_cast<unsigned char>(*in++);
    if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == '\f') size += 1;
    else if (c < 0x20) size += 5;
  }
  return size;
}

// PostgreSQL's NaN, Infinity and -Infinity are no JSON numbers and are written as strings; "-5"
// stays bare.
bool quotedNumber(std::string_view value) {
  return !value.empty() && (value[0] == 'N' || value[0] == 'I' || (value[0] == '-' && value.size() > 1 && value[1] == 'I'));
}

// Writes `text` as a JSON string at `out`, which has room for stringSize(text)
// bytes; returns the end.
char* writeString(char* out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  *out++ = '"';
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in != end) {
    while (end - in >= 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, in, 8);
      // Eight bytes are copied at once only if none needs an escape; otherwise one byte is handled
      // below and the fast loop is tried again.
      if (needsEscape(bytes)) break;
      std::memcpy(out, in, 8);
      out += 8;
      in += 8;
    }
    if (in == end) break;
    const auto c = static_cast<unsigned char>(*in++);
    if (c >= 0x20 && c != '"' && c != '\\') {
      *out++ = static_cast<char>(c);
      continue;
    }
    *out++ = '\\';
    switch (c) {
      case '"': *out++ = '"'; break;
      case '\\': *out++ = '\\'; break;
      case '\n': *out++ = 'n'; break;
      case '\r': *out++ = 'r'; break;
      case '\t': *out++ = 't'; break;
      case '\b': *out++ = 'b'; break;
      case '\f': *out++ = 'f'; break;
      default:
        std::memcpy(out, "u00", 3);
        out[3] = hex[c >> 4];
        out[4] = hex[c & 15];
        out += 5;
    }
  }
  *out++ = '"';
  return out;
}

char* writeRaw(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

std::string selectExpression(const db::Column& column, const std::string& qualifier) {
  const std::string name = qualifier + "." + db::quoteIdentifier(column.name);
  // Kinds that appendRows cannot format itself are turned into JSON by the database, and their
  // text is then copied as it is.
  return column.kind == db::JsonKind::other ? "to_json(" + name + ")" : name;
}

std::string rowsToJson(const db::Result& result, const std::vector<const db::Column*>& columns) {
  std::string out = "[";
  // The one byte of room is for the closing bracket, which then needs no new allocation.
  appendRowsJson(out, result, columns, false, 1);
  out += ']';
  return out;
}

namespace {

// Rows [first, last) of `result`.
void appendRows(std::string& out, const db::Result& result, const std::vector<const db::Column*>& columns, bool comma,
                std::size_t room, int first, int last) {
  // ,"name": for each column (the first without its comma).
  std::vector<std::string> keys;
  std::size_t keyBytes = 0;
  for (const auto* column : columns) {
    // Two bytes more for the comma and the colon: the column id takes the six bytes of ,"id":
    std::string key(stringSize(column->name) + 2, '\0');
    char* end = key.data();
    *end++ = ',';
    end = writeString(end, column->name);
    *end++ = ':';
    keyBytes += key.size();
    keys.push_back(std::move(key));
  }
  const int rows = last - first;
  const auto width = static_cast<int>(columns.size());
  // First the exact size, so that the text is written into one allocation,
  // and each value's place in the result (a null one has no data).
  std::vector<std::string_view> cells;
  cells.reserve(static_cast<std::size_t>(rows) * columns.size());
  // One flag for all string cells: as long as no cell needs an escape, the second pass copies them
  // between quotes without looking at them again.
  bool escapes = false;
  // With at least one column, the comma that the first key drops makes up for the comma before the
  // row, so keys and braces take keyBytes + 2. The sum comes out one byte above what is written,
  // and the last resize cuts that off.
  std::size_t size = static_cast<std::size_t>(rows) * (keyBytes + 2) + (comma && rows > 0 ? 1 : 0);
  for (int row = first; row < last; ++row) {
    for (int i = 0; i < width; ++i) {
      const std::string_view value = result.value(row, i);
      // libpq gives an empty text for NULL; only then is the null flag asked.
      if (value.empty() && result.isNull(row, i)) {
        // A null cell is a view with a null pointer. The second pass tests the pointer rather than
        // the length, as an empty string has length zero too.
        cells.emplace_back();
        size += 4;
        continue;
      }
      cells.push_back(value);
      switch (columns[static_cast<std::size_t>(i)]->kind) {
        case db::JsonKind::string:
          if (plain(value)) {
            size += value.size() + 2;
          } else {
            escapes = true;
            size += stringSize(value);
          }
          break;
        case db::JsonKind::boolean: size += value == "t" ? 4 : 5; break;
        case db::JsonKind::number: size += value.size() + (quotedNumber(value) ? 2 : 0); break;
        case db::JsonKind::json:
        case db::JsonKind::other: size += value.size(); break;
      }
    }
  }
  const std::size_t start = out.size();
  // Reserving before the resize gets the rows and the caller's `room` in one allocation.
  out.reserve(start + size + room);
  out.resize(start + size);
  char* p = out.data() + start;
  const std::string_view* cell = cells.data();
  for (int row = 0; row < rows; ++row) {
    if (row || comma) *p++ = ',';
    *p++ = '{';
    for (int i = 0; i < width; ++i) {
      const std::string& key = keys[static_cast<std::size_t>(i)];
      p = i ? writeRaw(p, key) : writeRaw(p, std::string_view(key).substr(1));
      const std::string_view value = *cell++;
      if (value.data() == nullptr) {
        p = writeRaw(p, "null");
        continue;
      }
      switch (columns[static_cast<std::size_t>(i)]->kind) {
        case db::JsonKind::string:
          if (escapes) {
            p = writeString(p, value);
          } else {
            *p++ = '"';
            p = writeRaw(p, value);
            *p++ = '"';
          }
          break;
        case db::JsonKind::boolean: p = writeRaw(p, value == "t" ? "true" : "false"); break;
        case db::JsonKind::number: p = quotedNumber(value) ? writeString(p, value) : writeRaw(p, value); break;
        case db::JsonKind::json:
        case db::JsonKind::other: p = writeRaw(p, value); break;
      }
    }
    *p++ = '}';
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace

void appendRowsJson(std::string& out, const db::Result& result, const std::vector<const db::Column*>& columns,
                    bool comma, std::size_t room) {
  appendRows(out, result, columns, comma, room, 0, result.rows());
}

std::string rowJson(const db::Result& result, int row, const std::vector<const db::Column*>& columns) {
  std::string out;
  appendRows(out, result, columns, false, 0, row, row + 1);
  return out;
}

}  // namespace vts
