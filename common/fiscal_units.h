#pragma once

// The tax office's units of measure and the one rule that turns a free unit
// word ("copë", "kg", "kuti e madhe", "thes") into a unit code. The server's
// coupons and the client's local till both read it, so it stays header-only
// and uses nothing but the standard library. Texts are UTF-8.

#include <string>
#include <string_view>

namespace fiscal_units {

struct Unit {
  std::string_view code;
  std::string_view name;
  // Lower-case words that mean the unit, separated by '|'.
  std::string_view aliases;
};

// In the office's order, which decides ties.
inline constexpr Unit kUnits[] = {
    {"EA", "Një (njësi)", "ea|njësi|njesi|each"},
    {"CP", "Copë", "copë|cope|cop|c|pcs|pc|kom|komad|piece"},
    {"LTR", "Litër", "l|litër|liter|litra|ltr|lit"},
    {"SEC", "Sekondë", "s|sek|sekondë|sekonde"},
    {"MIN", "Minutë", "min|minutë|minute|minuta"},
    {"HUR", "Orë", "h|orë|ore|hour|ora|sat"},
    {"DAY", "Ditë", "ditë|dite|day|dan|d"},
    {"MON", "Muaj", "muaj|month|mesec"},
    {"ANN", "Vit", "vit|vite|year|godina"},
    {"KGB", "Kilogram bruto", "kg bruto|kgb"},
    {"KGN", "Kilogram neto", "kg|kilogram|kgn|kilogramë|kilo"},
    {"TN", "Ton", "t|ton|tonë"},
    {"GRM", "Gram", "g|gr|gram|gramë"},
    {"M4", "Vlerë monetare", "€|eur|euro|vlerë"},
    {"UDH", "Udhëtim", "udhëtim|udhetim|rrugë|rruge|trip"},
    {"KMT", "Kilometër", "km|kilometër|kilometer"},
    {"LM", "Metër linear", "m|metër|meter|metra|ml|lm"},
    {"MTS", "Metër katror", "m2|m²|metër katror|mts"},
    {"MTV", "Metër kub", "m3|m³|metër kub|mtv"},
    {"MSK", "m/s²", "m/s2"},
    {"KWH", "kWh", "kwh|kw"},
    {"NFJ", "Numri i fjalëve", "fjalë|fjale|word"},
    {"NFQ", "Numri i faqeve", "faqe|page"},
    {"PRQ", "Përqindje", "%|përqind|perqind|pct"},
    {"DP", "Ditë pune", "ditë pune|dite pune"},
    {"OP", "Orë pune", "orë pune|ore pune"},
    {"PRD", "Përdorim", "përdorim|perdorim|use"},
    {"PAL", "Palë", "palë|pale|pair|par"},
    {"XBX", "Kuti", "kuti|box|kutia|arkë"},
    {"PK", "Pako", "pako|pak|paketë|pakete|pack|thes"},
    {"SET", "Set", "set|komplet"},
};

// The code of a word nothing matches.
inline constexpr std::string_view kFallbackCode = "CP";

namespace detail {

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

inline bool isSeparator(char c) { return isSpace(c) || c == '/' || c == '.' || c == ',' || c == '(' || c == ')'; }

// ASCII and the Latin-1 capitals (À–Þ but ×: "Ë", "Ç") in lower case; every
// other byte as it is.
inline std::string lower(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 'A' && byte <= 'Z') {
      out[i] = static_cast<char>(byte + 32);
    } else if (byte == 0xC3 && i + 1 < out.size()) {
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 32);
      ++i;
    }
  }
  return out;
}

inline std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

inline bool hasAlias(const Unit& unit, std::string_view word) {
  std::string_view rest = unit.aliases;
  while (true) {
    const std::size_t bar = rest.find('|');
    if (rest.substr(0, bar) == word) return true;
    if (bar == std::string_view::npos) return false;
    rest.remove_prefix(bar + 1);
  }
}

}  // namespace detail

// The unit code of `word`: a code itself (any case), then a unit's word or
// name, then the same for the word's first piece (up to a space, '/', '.',
// ',' or a bracket); "CP" when nothing matches.
inline std::string codeFor(std::string_view word) {
  std::size_t begin = 0;
  std::size_t end = word.size();
  while (begin < end && detail::isSpace(word[begin])) ++begin;
  while (end > begin && detail::isSpace(word[end - 1])) --end;
  const std::string t = detail::lower(word.substr(begin, end - begin));
  if (t.empty()) return std::string(kFallbackCode);
  const std::string upper = detail::upperAscii(t);
  for (const Unit& unit : kUnits)
    if (unit.code == upper) return std::string(unit.code);
  for (const Unit& unit : kUnits)
    if (detail::hasAlias(unit, t) || detail::lower(unit.name) == t) return std::string(unit.code);
  std::size_t cut = 0;
  while (cut < t.size() && !detail::isSeparator(t[cut])) ++cut;
  if (cut == t.size()) return std::string(kFallbackCode);
  const std::string first = t.substr(0, cut);
  const std::string firstUpper = detail::upperAscii(first);
  for (const Unit& unit : kUnits)
    if (detail::hasAlias(unit, first) || unit.code == firstUpper) return std::string(unit.code);
  return std::string(kFallbackCode);
}

}  // namespace fiscal_units
