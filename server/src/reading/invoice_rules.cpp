/*
 * Reads an invoice out of plain text whose columns are kept apart by spacing, and turns the
 * findings into a JSON draft. splitLines cuts the text into cells with column positions and an
 * accent-free copy, on which the label searches run. readInvoiceText takes the fields in an order
 * that matters: a first pass over the totals suggests a VAT rate, the lines table uses it, and the
 * table's heading then bounds the second totals pass below it and the partner search above it.
 * Dates and totals that are not found become null in draftJson.
 */
#include "reading/invoice_rules.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>

#include "cents_rounding.h"

namespace vts::reading {

namespace {

using Labels = std::initializer_list<std::string_view>;

// ---------------------------------------------------------------------------
// Text: lines split into cells at runs of two spaces or more; each cell also
// folded (lower case, no accents) for matching, with a map back.

struct Folded {
  // Holds one byte for each code point of the original, so its indexes can differ from byte
  // positions. For "Në 5" the text is "ne 5" and origin is 0, 1, 3, 4, 5, because "ë" takes two
  // bytes.
  std::string text;
  std::vector<std::size_t> origin;  // byte of the original text for each folded byte, and one past the end
};

// Each code point must give exactly one byte, or text and origin in Folded would drift apart. A
// letter outside the list becomes '?', which isWordChar does not count as part of a word.
char foldCodePoint(char32_t c) {
  if (c < 0x80) return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  switch (c) {
    case U'ë': case U'Ë': case U'é': case U'É': case U'è': case U'È': case U'ê': return 'e';
    case U'ç': case U'Ç': case U'č': case U'Č': case U'ć': case U'Ć': return 'c';
    case U'š': case U'Š': return 's';
    case U'ž': case U'Ž': return 'z';
    case U'đ': case U'Đ': return 'd';
    case U'á': case U'à': case U'â': case U'ä': case U'Á': case U'À': case U'Ä': return 'a';
    case U'ó': case U'ò': case U'ô': case U'ö': case U'Ó': case U'Ö': return 'o';
    case U'ú': case U'ù': case U'ü': case U'Ú': case U'Ü': return 'u';
    case U'í': case U'ì': case U'î': case U'ï': case U'Í': return 'i';
    case U'€': return '\x01';  // kept as one mark of its own
    default: return '?';
  }
}

// The code point at `i` and its length in bytes (1 for a broken sequence).
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t i) {
  // `i` must lie inside the text. The length returned is at least 1, so the callers' loops move
  // on. "ë", bytes C3 AB, gives 3 << 6 | 0x2B = 0xEB with length 2.
  const auto byte = static_cast<unsigned char>(text[i]);
  auto more = [&](std::size_t n, char32_t first) -> std::pair<char32_t, std::size_t> {
    char32_t c = first;
    for (std::size_t k = 1; k <= n; ++k) {
      // A sequence cut short counts as a single broken byte, and the bytes after it are then
      // decoded on their own instead of being swallowed.
      if (i + k >= text.size()) return {U'?', 1};
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return {U'?', 1};
      c = (c << 6) | (next & 0x3F);
    }
    return {c, n + 1};
  };
  if (byte < 0x80) return {byte, 1};
  if ((byte & 0xE0) == 0xC0) return more(1, byte & 0x1F);
  if ((byte & 0xF0) == 0xE0) return more(2, byte & 0x0F);
  if ((byte & 0xF8) == 0xF0) return more(3, byte & 0x07);
  return {U'?', 1};
}

Folded fold(std::string_view text) {
  Folded folded;
  for (std::size_t i = 0; i < text.size();) {
    const auto [c, length] = decode(text, i);
    folded.text += foldCodePoint(c);
    folded.origin.push_back(i);
    i += length;
  }
  // With this extra entry a position just past the last folded character also maps back, so restOf
  // gives an empty string for a label that fills its cell.
  folded.origin.push_back(text.size());
  return folded;
}

std::string trim(std::string_view text) {
  // The front set has '.' and '-' and the back set has not: "- Alfa SH.P.K.," becomes "Alfa
  // SH.P.K." and keeps its last dot. As the back set is part of the front set, a character found
  // here guarantees one in the search from the end.
  const auto first = text.find_first_not_of(" \t:;,.-|");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t:;,|");
  return std::string(text.substr(first, last - first + 1));
}

struct Cell {
  std::string text;
  Folded folded;
  // start is the column of the first character and end the one just past the text. Counting code
  // points rather than bytes keeps columns comparable between lines with and without accents.
  int start = 0;  // columns (code points) on the line
  int end = 0;
  double centre() const { return (start + end) / 2.0; }
};

struct Line {
  std::vector<Cell> cells;
  std::string folded;  // the whole line
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  // With <= an empty text, or one that ends in a newline, still gives a last line without cells.
  // Blank lines stay in the result too, and partnerOf and tableOf count them to find where a block
  // ends.
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(begin, end - begin);
    Line line;
    int column = 0;
    std::size_t i = 0;
    int spaces = 0;
    Cell cell;
    std::size_t cellBegin = std::string_view::npos;
    // Finishes the open cell, if there is one. Byte and column positions differ once a letter has
    // an accent, so both are passed in. The cell is made anew afterwards because its contents were
    // moved away.
    auto close = [&](std::size_t stop, int endColumn) {
      if (cellBegin == std::string_view::npos) return;
      std::string_view part = raw.substr(cellBegin, stop - cellBegin);
      while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r')) part.remove_suffix(1);
      cell.text = std::string(part);
      cell.folded = fold(cell.text);
      cell.end = endColumn;
      line.cells.push_back(std::move(cell));
      cell = Cell{};
      cellBegin = std::string_view::npos;
    };
    while (i < raw.size()) {
      const auto [c, length] = decode(raw, i);
      if (c == U' ' || c == U'\t' || c == U'\r' || c == 0xA0) {
        ++spaces;
        // The second space closes the cell and further ones change nothing; a single space stays
        // inside it. In "ab  c" this happens at column 3, so the cell ends at 2, just past "b",
        // and the next one starts at 4.
        if (spaces == 2) close(i, column - 1);
      } else {
        if (cellBegin == std::string_view::npos) {
          cellBegin = i;
          cell.start = column;
        }
        spaces = 0;
      }
      i += length;
      ++column;
    }
    close(raw.size(), column);
    line.folded = fold(raw).text;
    lines.push_back(std::move(line));
    if (end == text.size()) break;
    begin = end + 1;
  }
  return lines;
}

// The cast is needed because isalnum is undefined for negative values, which a char above 0x7F may
// have.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The folded position just past `label` where it stands as whole words in
// `text` at or after `from`.
std::optional<std::pair<std::size_t, std::size_t>> findLabel(const std::string& text, std::string_view label,
                                                            std::size_t from = 0) {
  // Gives the start and end of the label. A hit inside a longer word is passed over: "no" in "nota
  // no 5" fails at 0, where 't' follows, and holds at 5. An edge of the label that is no letter or
  // digit, as in "invoice #", needs no word boundary.
  for (std::size_t at = text.find(label, from); at != std::string::npos; at = text.find(label, at + 1)) {
    const bool startOk = at == 0 || !isWordChar(text[at - 1]) || !isWordChar(label.front());
    const std::size_t end = at + label.size();
    const bool endOk = end >= text.size() || !isWordChar(text[end]) || !isWordChar(label.back());
    if (startOk && endOk) return std::make_pair(at, end);
  }
  return std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> findAny(const std::string& text, Labels labels) {
  std::optional<std::pair<std::size_t, std::size_t>> best;
  for (std::string_view label : labels) {
    auto found = findLabel(text, label);
    // The earliest label wins and, at the same place, the longest. "invoice no 5" gives "invoice
    // no" and not "invoice", so the text after the label begins at the number.
    if (found && (!best || found->first < best->first ||
                  (found->first == best->first && found->second > best->second))) {
      best = found;
    }
  }
  return best;
}

// The end of a label that begins `text` (after leading marks), or none.
std::optional<std::size_t> startsWithAny(const std::string& text, Labels labels) {
  const std::size_t begin = text.find_first_not_of(" *#-:.");
  if (begin == std::string::npos) return std::nullopt;
  std::optional<std::size_t> best;
  for (std::string_view label : labels) {
    // findLabel may return a hit further along, hence the comparison with begin. The longest label
    // is kept, and its end counts from the start of `text`, not from begin.
    auto found = findLabel(text, label, begin);
    if (found && found->first == begin && (!best || found->second > *best)) best = found->second;
  }
  return best;
}

// The original text of a cell from folded position `from` on.
std::string restOf(const Cell& cell, std::size_t from) {
  // The position is turned from folded characters into bytes of the original; one beyond the end
  // is drawn back to the last entry and gives an empty string.
  return cell.text.substr(cell.folded.origin[std::min(from, cell.folded.origin.size() - 1)]);
}

bool containsAny(const std::string& folded, Labels labels) { return findAny(folded, labels).has_value(); }

// ---------------------------------------------------------------------------
// Numbers, dates.

struct Number {
  double value = 0;
  bool percent = false;
  bool cents = false;  // written with a decimal part
  // Byte offsets into the searched text. begin takes in a minus sign and end leaves out a percent
  // sign; tableOf cuts at end to find the unit beside a quantity.
  std::size_t begin = 0, end = 0;
};

// Expects digits, dots and commas with at most a minus in front. Marks at the end are dropped
// first, so the number before a comma or full stop in a sentence reads the same; a token without
// digits gives nothing.
std::optional<double> interpret(std::string token, bool& decimals) {
  decimals = false;
  while (!token.empty() && (token.back() == '.' || token.back() == ',')) token.pop_back();
  if (token.empty()) return std::nullopt;
  const auto lastDot = token.rfind('.');
  const auto lastComma = token.rfind(',');
  std::string digits;
  // Copies the digits and turns the mark at decimalAt into a dot. Other marks and the minus are
  // left out, and npos means that there is no decimal part.
  auto keepOnly = [&](std::size_t decimalAt) {
    for (std::size_t i = 0; i < token.size(); ++i) {
      if (std::isdigit(static_cast<unsigned char>(token[i]))) digits += token[i];
      else if (i == decimalAt) digits += '.';
    }
  };
  if (lastDot != std::string::npos && lastComma != std::string::npos) {
    // With both marks present the later one is the decimal mark: "1.234,50" and "1,234.50" both
    // give 1234.5.
    keepOnly(std::max(lastDot, lastComma));
  } else if (lastDot != std::string::npos || lastComma != std::string::npos) {
    const char mark = lastDot != std::string::npos ? '.' : ',';
    const std::size_t at = std::max(lastDot == std::string::npos ? 0 : lastDot, lastComma == std::string::npos ? 0 : lastComma);
    const auto count = std::count(token.begin(), token.end(), mark);
    const std::size_t after = token.size() - at - 1;
    // One kind of mark is ambiguous. It groups thousands when it occurs twice, as in "1.234.567",
    // or when three digits follow at most three, so "1.250" is 1250. "12.50" and "0.125" stay
    // decimals, the second because of its leading zero.
    const bool grouping = count > 1 || (after == 3 && at <= 3 && token[0] != '0' && token[0] != '-');
    keepOnly(grouping ? std::string::npos : at);
  } else {
    keepOnly(std::string::npos);
  }
  if (digits.empty() || digits == ".") return std::nullopt;
  decimals = digits.find('.') != std::string::npos;
  try {
    double value = std::stod(digits);
    // keepOnly dropped the minus, so the sign is put back from the token.
    if (!token.empty() && token[0] == '-') value = -value;
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
  } catch (...) {
    // stod throws when the digits exceed the range of a double; such a token counts as no number.
    return std::nullopt;
  }
}

// Numbers written in `text`, in order; dates are skipped.
std::vector<Number> numbersIn(std::string_view text) {
  std::vector<Number> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    if (begin > 0 && text[begin - 1] == '-') --begin;
    std::size_t end = i;
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' || text[end] == ',')) {
      ++end;
    }
    std::string token(text.substr(begin, end - begin));
    // A date (12.03.2026) or a code with letters next to it is no amount.
    const auto separators = std::count_if(token.begin(), token.end(), [](char c) { return c == '.' || c == ','; });
    // "A4" and "12kg" are passed over, while "2 kg" with its space counts as 2.
    const bool letterNext = (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ||
                            (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1])));
    // Both halves of "77/2026" drop out: a slash follows the first and precedes the second.
    const bool slashNext = (end < text.size() && (text[end] == '/' || text[end] == '-')) ||
                           (i > 0 && (text[i - 1] == '/'));
    bool decimals = false;
    // Two dots and four digits after the last make a date: in "12.03.2026" the last dot is at 5
    // and 5 + 5 is the length, 10. "1.234.567" has only three digits there and stays a number.
    const bool dateLike = separators == 2 && token.size() >= 8 && token.find(',') == std::string::npos &&
                          token.rfind('.') + 5 == token.size();
    if (!letterNext && !slashNext && !dateLike) {
      if (auto value = interpret(token, decimals)) {
        // Spaces may stand before the percent sign, so "18 %" is marked as a percentage just like
        // "18%".
        std::size_t after = end;
        while (after < text.size() && text[after] == ' ') ++after;
        numbers.push_back({*value, after < text.size() && text[after] == '%', decimals, begin, end});
      }
    }
    // text[i] was a digit, so end lies beyond i and the loop advances even when the token was
    // refused.
    i = end;
  }
  return numbers;
}

bool validDay(int y, int m, int d) {
  using namespace std::chrono;
  // ok() refuses days that the month does not have, such as 31 February, and the year range keeps
  // other four-digit numbers from passing as years.
  return y >= 2000 && y <= 2100 && year_month_day(year(y), month(unsigned(m)), day(unsigned(d))).ok();
}

Day addDays(const Day& from, int days) {
  using namespace std::chrono;
  // Counting in whole days lets the calendar carry over months and leap years: 2026-01-31 plus 30
  // days is 2026-03-02. `from` must be a valid day.
  const sys_days start = year_month_day(year(from.year), month(unsigned(from.month)), day(unsigned(from.day)));
  const year_month_day end(start + std::chrono::days(days));
  return {int(end.year()), int(unsigned(end.month())), int(unsigned(end.day()))};
}

const std::vector<std::pair<std::string_view, int>>& monthNames() {
  // Names are spelled as fold leaves them, because firstDate compares them with folded text. The
  // whole word must be equal, so a month missing from the table or cut short gives no date.
  static const std::vector<std::pair<std::string_view, int>> names{
      {"january", 1}, {"february", 2}, {"march", 3},     {"april", 4},     {"may", 5},       {"june", 6},
      {"july", 7},    {"august", 8},   {"september", 9}, {"october", 10},  {"november", 11}, {"december", 12},
      {"janar", 1},   {"shkurt", 2},   {"mars", 3},      {"prill", 4},     {"maj", 5},       {"qershor", 6},
      {"korrik", 7},  {"gusht", 8},    {"shtator", 9},   {"tetor", 10},    {"nentor", 11},   {"dhjetor", 12},
      {"januar", 1},  {"februar", 2},  {"mart", 3},      {"jun", 6},       {"jul", 7},       {"avgust", 8},
      {"septembar", 9}, {"oktobar", 10}, {"novembar", 11}, {"decembar", 12}};
  return names;
}

// The first date written in folded `text`.
std::optional<Day> firstDate(const std::string& text) {
  // std::regex has no look-behind, so the first group takes the character before the day and makes
  // sure it is no digit. Positions are therefore read from group 2, where the date itself starts.
  static const std::regex numeric(R"((^|[^0-9])(\d{1,2})\s?[./:-]\s?(\d{1,2})\s?[./:-]\s?(\d{4}|\d{2})(?![0-9]))");
  static const std::regex iso(R"((^|[^0-9])(\d{4})-(\d{1,2})-(\d{1,2})(?![0-9]))");
  static const std::regex named(R"((^|[^0-9])(\d{1,2})\.?\s+([a-z]+)\s+(\d{4}))");
  std::optional<std::pair<std::ptrdiff_t, Day>> best;
  auto consider = [&](std::ptrdiff_t at, int y, int m, int d) {
    // Two-digit years belong to this century: 26 becomes 2026. An invalid date is ignored, and
    // among the valid ones the one standing first in the text is kept, whichever pattern found it.
    if (y < 100) y += 2000;
    if (validDay(y, m, d) && (!best || at < best->first)) best = std::make_pair(at, Day{y, m, d});
  };
  std::smatch match;
  if (std::regex_search(text, match, iso)) {
    consider(match.position(2), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]));
  }
  if (std::regex_search(text, match, numeric)) {
    // The day comes first in this form, so 03.04.2026 is 3 April.
    consider(match.position(2), std::stoi(match[4]), std::stoi(match[3]), std::stoi(match[2]));
  }
  if (std::regex_search(text, match, named)) {
    for (const auto& [name, number] : monthNames()) {
      if (match.str(3) == name) consider(match.position(2), std::stoi(match[4]), number, std::stoi(match[2]));
    }
  }
  if (!best) return std::nullopt;
  return best->second;
}

// "30 ditë", "15 days", "15 dana": a term in days.
std::optional<int> termDays(const std::string& text) {
  // The text must be folded, since "ditë" is looked for as "dite". The number has to stand before
  // the word, and \b keeps "dan" from matching the start of a longer word.
  static const std::regex days(R"((\d{1,3})\s*(dite|ditesh|days|day|dana|dan)\b)");
  std::smatch match;
  if (std::regex_search(text, match, days)) return std::stoi(match[1]);
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Labels.

const Labels kSellerLabels{"shitesi", "furnitori", "leshuesi", "seller", "supplier", "vendor", "from", "issued by",
                           "prodavac", "dobavljac", "isporucilac", "izdavalac"};
// A label is found only when it is written as fold leaves text, in lower case and without accents.
// The lists are objects at namespace scope, so the arrays behind them last as long as the program.
const Labels kBuyerLabels{"bleresi", "klienti", "marresi", "buyer", "customer", "bill to", "billed to", "invoice to",
                          "sold to", "kupac", "narucilac", "primalac"};
const Labels kNuiLabels{"nui", "nr. unik identifikues", "numri unik identifikues", "numri unik", "nr. unik",
                        "nr unik", "business no", "business number", "business id", "registration no", "reg. no",
                        "maticni broj"};
const Labels kFiscalLabels{"nr. fiskal", "nr fiskal", "numri fiskal", "fiscal no", "fiscal number", "fiskalni broj",
                           "poreski broj", "pib"};
const Labels kVatLabels{"nr. i tvsh-se", "nr. i tvsh", "numri i tvsh-se", "numri i tvsh", "nr. tvsh", "nr tvsh",
                        "tvsh nr", "vat no", "vat number", "vat id", "vat reg. no", "pdv broj", "broj pdv", "pdv br",
                        "tvsh", "vat", "pdv"};
const Labels kPhoneLabels{"tel", "tel.", "telefoni", "telefon", "phone", "mob", "mobile", "fax"};
const Labels kNumberLabels{"nr. i fatures", "numri i fatures", "nr i fatures", "fatura nr", "fatura numer",
                           "fature nr", "invoice no", "invoice number", "invoice nr", "invoice #", "faktura br",
                           "faktura broj", "broj fakture", "br. fakture", "racun br", "racun broj", "broj racuna",
                           "fatura", "fature", "invoice", "faktura", "racun"};
const Labels kDueLabels{"afati i pageses", "data e pageses", "data e skadimit", "afati", "due date", "payment due",
                        "due", "pay by", "payment terms", "rok placanja", "rok za placanje", "valuta placanja",
                        "datum dospeca", "dospece"};
const Labels kDateLabels{"data e fatures", "data e leshimit", "data e faturimit", "invoice date", "date of issue",
                         "issue date", "datum fakture", "datum izdavanja", "datum racuna", "datum", "data", "date"};
// Labels such as "totali pa tvsh" hold words of the gross and VAT lists as well, so totalsOf has
// to test this list before those two.
const Labels kNetLabels{"vlera pa tvsh", "totali pa tvsh", "shuma pa tvsh", "gjithsej pa tvsh", "pa tvsh",
                        "nentotali", "nen totali", "vlera neto", "subtotal", "sub-total", "sub total", "net total",
                        "total net", "net amount", "total excl", "excl. vat", "excluding vat", "without vat",
                        "osnovica", "bez pdv", "neto"};
const Labels kVatTotalLabels{"vlera e tvsh", "totali tvsh", "totali i tvsh", "tvsh", "total vat", "vat amount",
                             "vat", "tax", "iznos pdv", "ukupno pdv", "pdv"};
const Labels kGrossLabels{"gjithsej", "totali", "total", "shuma", "per pagese", "vlera totale", "amount due",
                          "balance due", "ukupno", "za uplatu", "za placanje", "sveukupno"};
const Labels kPayableLabels{"pagese", "due", "uplat", "placanj", "payable"};
const Labels kNoteLabels{"shifra e konsumatorit", "kodi i konsumatorit", "kodi i klientit", "nr. i klientit",
                         "customer code", "customer no", "customer number", "customer id", "account no",
                         "sifra kupca", "sifra potrosaca", "broj kupca"};
const Labels kReverseCharge{"ngarkese e kundert", "ngarkesa e kundert", "ngarkesa te kundert", "autongarkese", "autongarkesa",
                            "reverse charge", "reverse-charge", "obrnuto zaduzenje", "prenos poreske obaveze"};
const Labels kInvoiceWords{"fatur", "invoice", "faktur", "racun"};
const Labels kExempt{"perjashtuar", "exempt", "oslobodjen", "oslobođen", "pa tvsh", "e"};
const Labels kCountry{"kosove", "kosova", "kosovo"};
const Labels kLegalForms{"sh.p.k", "shpk", "sh.a", "l.l.c", "llc", "ltd", "d.o.o", "doo", "b.i", "n.t.p", "n.p.sh"};

// Towns of Kosovo as they are written in Albanian and Serbian (folded).
const Labels kTowns{"prishtine", "prishtina", "pristina", "prizren", "peje", "peja", "pec", "gjakove", "gjakova",
                    "djakovica", "ferizaj", "urosevac", "gjilan", "gnjilane", "mitrovice", "mitrovica", "vushtrri",
                    "vucitrn", "podujeve", "podujevo", "fushe kosove", "kosovo polje", "lipjan", "lipljan",
                    "suhareke", "suva reka", "rahovec", "orahovac", "drenas", "gllogoc", "glogovac", "skenderaj",
                    "srbica", "malisheve", "kacanik", "shtime", "obiliq", "obilic", "decan", "istog", "klina",
                    "kline", "dragash", "kamenice", "kamenica", "viti", "vitina", "novoberde", "novo brdo", "junik",
                    "hani i elezit", "zubin potok", "zvecan", "leposaviq", "leposavic", "gracanice", "gracanica",
                    "shterpce", "strpce", "partesh", "ranillug", "kllokot", "tirane", "skopje", "beograd"};

// ---------------------------------------------------------------------------
// The partner block.

struct Anchor {
  // anchorIn sees a single cell and leaves line and cell at 0; partnerOf fills them in.
  std::size_t line = 0;
  std::size_t cell = 0;
  PartnerSide side = PartnerSide::buyer;
  std::string rest;  // text after the label in its cell
};

std::optional<Anchor> anchorIn(const Cell& cell, PartnerSide side) {
  const Labels& labels = side == PartnerSide::seller ? kSellerLabels : kBuyerLabels;
  const auto end = startsWithAny(cell.folded.text, labels);
  if (!end) return std::nullopt;
  const std::string& folded = cell.folded.text;
  std::size_t at = *end;
  while (at < folded.size() && folded[at] == ' ') ++at;
  // Only a colon, a slash or the end of the cell may follow the label. "Klienti: Alfa" opens a
  // block with the rest "Alfa", while "Customer code 55" does not, because another word follows
  // "customer".
  if (at < folded.size() && folded[at] != ':' && folded[at] != '/') return std::nullopt;
  while (at < folded.size() && (folded[at] == ':' || folded[at] == ' ')) ++at;
  return Anchor{0, 0, side, trim(restOf(cell, at))};
}

// Digits of a business number written after a label at folded `from`:
// 8 to 10 digits, spaces or dashes between groups allowed.
std::string businessNumber(const Cell& cell, std::size_t from) {
  // Up to eight bytes, such as a colon and spaces, may stand between the label and the first
  // digit. "NUI: 811 234 567" gives "811234567".
  const std::string text = restOf(cell, from);
  std::size_t i = 0;
  while (i < text.size() && i < 8 && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  std::string digits;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if ((c == ' ' || c == '-') && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
               digits.size() < 10) {
      // A single space or dash is passed over only when a digit follows and fewer than ten digits
      // have been read, so ordinary text after the number ends it.
      continue;
    } else {
      break;
    }
  }
  // A number of another length gives an empty string and is not cut to fit, so the caller's field
  // stays open for a later entry.
  return digits.size() >= 8 && digits.size() <= 10 ? digits : std::string();
}

bool hasTown(const std::string& folded, std::string* town = nullptr) {
  auto found = findAny(folded, kTowns);
  if (!found) return false;
  // The caller gets the folded spelling, not the one printed; takeAddress needs only its length.
  if (town) *town = folded.substr(found->first, found->second - found->first);
  return true;
}

// Fills the partner from one entry of its block; false when the entry
// carried nothing but labelled numbers, contacts or the country.
bool takeFacts(const Cell& cell, ReadPartner& partner) {
  // True means that the entry was used up here, and fillPartner then keeps it away from the name
  // and address. One cell can fill several fields, and a field that already has a value keeps it.
  const std::string& folded = cell.folded.text;
  bool fact = false;
  if (auto at = findAny(folded, kNuiLabels); at && partner.nui.empty()) {
    partner.nui = businessNumber(cell, at->second);
    fact = fact || !partner.nui.empty();
  }
  if (auto at = findAny(folded, kFiscalLabels); at && partner.fiscalNumber.empty()) {
    partner.fiscalNumber = businessNumber(cell, at->second);
    fact = fact || !partner.fiscalNumber.empty();
  }
  if (auto at = findAny(folded, kVatLabels); at && partner.vatNumber.empty()) {
    partner.vatNumber = businessNumber(cell, at->second);
    fact = fact || !partner.vatNumber.empty();
  }
  static const std::regex email(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+)");
  std::smatch match;
  if (std::regex_search(cell.text, match, email)) {
    // The search runs on the original text, so the address keeps its capitals. A second address is
    // not stored, yet its entry still counts as used.
    if (partner.email.empty()) partner.email = match.str();
    fact = true;
  }
  if (auto at = startsWithAny(folded, kPhoneLabels)) {
    static const std::regex phone(R"(\+?[0-9][0-9 ()/-]{5,}[0-9])");
    const std::string rest = restOf(cell, *at);
    if (std::regex_search(rest, match, phone) && partner.phone.empty()) partner.phone = match.str();
    fact = true;
  } else if (cell.text.rfind("+383", 0) == 0 || cell.text.rfind("+381", 0) == 0) {
    // A cell that opens with the dialling code of Kosovo or Serbia is a phone number even without
    // a label.
    if (partner.phone.empty()) partner.phone = trim(cell.text);
    fact = true;
  }
  if (findAny(folded, kNuiLabels) || findAny(folded, kFiscalLabels) ||
      (findAny(folded, kVatLabels) && !numbersIn(cell.text).empty())) {
    // An identity label uses up the entry even when its number could not be read, so the label
    // does not become the partner's name. The VAT list has the bare words "tvsh" and "vat", so
    // there a number must be present too.
    fact = true;
  }
  return fact;
}

// The town of an address line and the line without it: "Rr. X 12, Prishtinë"
// or "10000 Prishtinë".
void takeAddress(const std::string& text, ReadPartner& partner) {
  // Works from the last comma backwards. "Rr. X 12, Prishtinë, Kosovë" first gives up the country,
  // then the town, and leaves "Rr. X 12"; a tail that is neither town nor country stays in the
  // address.
  std::string address = text;
  std::string town;
  const auto comma = address.rfind(',');
  if (comma != std::string::npos) {
    const std::string tail = trim(address.substr(comma + 1));
    if (hasTown(fold(tail).text)) {
      town = tail;
      address = trim(address.substr(0, comma));
    } else if (containsAny(fold(tail).text, kCountry)) {
      if (partner.country.empty()) partner.country = tail;
      address = trim(address.substr(0, comma));
      const auto again = address.rfind(',');
      if (again != std::string::npos && hasTown(fold(trim(address.substr(again + 1))).text)) {
        town = trim(address.substr(again + 1));
        address = trim(address.substr(0, again));
      }
    }
  }
  if (town.empty() && hasTown(fold(address).text)) {
    // "10000 Prishtinë": a postal code and the town, or the town alone.
    std::string rest = address;
    std::size_t i = 0;
    while (i < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[i])) || rest[i] == ' ')) ++i;
    const std::string name = trim(rest.substr(i));
    const Folded foldedName = fold(name);
    std::string found;
    // Up to eight characters may stand beside the town's name. "10000 Prishtinë" passes once the
    // code is skipped, while "Magjistralja Prishtinë", 22 characters against 9 + 8, is kept as a
    // street.
    if (hasTown(foldedName.text, &found) && foldedName.text.size() <= found.size() + 8) {
      // Returning here leaves the address open, so a street on a later line can still fill it.
      if (partner.city.empty()) partner.city = name;
      return;
    }
  }
  if (!town.empty() && partner.city.empty()) partner.city = town;
  if (partner.address.empty()) partner.address = address;
}

bool isTitle(const Cell& cell) {
  // The bare word is a title, and so is a short cell that begins with it and has a number word,
  // such as "Fatura Nr. 15/2026". partnerOf ends or skips a block at such a cell, which keeps
  // titles out of the partner's name.
  const std::string& folded = cell.folded.text;
  return folded == "fatura" || folded == "fature" || folded == "invoice" || folded == "faktura" ||
         folded == "racun" || folded == "tax invoice" ||
         (startsWithAny(folded, {"fatura", "fature", "invoice", "faktura", "racun"}) &&
          folded.size() < 40 && findAny(folded, {"nr", "no", "br", "broj", "#"}));
}

bool hasDateOrNumberLabel(const Cell& cell) {
  return startsWithAny(cell.folded.text, kDueLabels) || startsWithAny(cell.folded.text, kDateLabels) ||
         startsWithAny(cell.folded.text, {"nr. i fatures", "numri i fatures", "invoice no", "invoice number",
                                          "invoice date", "broj fakture"});
}

void fillPartner(const std::vector<const Cell*>& entries, const std::string& first, ReadPartner& partner) {
  // Entries that are not labelled facts are gathered in reading order, and the order gives them
  // meaning: the first is the name, the later ones are country, town or address. `first` is the
  // text beside the label and so comes before the rest.
  std::vector<std::string> plain;
  if (!first.empty()) plain.push_back(first);
  for (const Cell* entry : entries) {
    if (takeFacts(*entry, partner)) continue;
    if (containsAny(entry->folded.text, kNoteLabels) || hasDateOrNumberLabel(*entry)) continue;
    const std::string text = trim(entry->text);
    if (!text.empty()) plain.push_back(text);
  }
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::string& text = plain[i];
    const std::string folded = fold(text).text;
    if (partner.name.empty()) {
      // "Name SH.P.K., Town" on one line.
      const auto comma = text.rfind(',');
      // "Alfa SH.P.K., Prishtinë" gives both name and city. If the part after the last comma is no
      // town, the whole text is the name.
      if (comma != std::string::npos && hasTown(fold(text.substr(comma + 1)).text)) {
        partner.name = trim(text.substr(0, comma));
        partner.city = trim(text.substr(comma + 1));
      } else {
        partner.name = text;
      }
      continue;
    }
    // The town test matters for "Fushë Kosovë", which contains the word for the country but is a
    // town and has to go on to takeAddress.
    if (containsAny(folded, kCountry) && folded.size() < 30 && !hasTown(folded)) {
      if (partner.country.empty()) partner.country = text;
      continue;
    }
    // Once both fields are filled, further lines of the block are ignored.
    if (partner.address.empty() || partner.city.empty()) takeAddress(text, partner);
  }
}

std::optional<ReadPartner> partnerOf(const std::vector<Line>& lines, PartnerSide side, std::size_t tableLine) {
  // Every anchor of either side, in reading order.
  std::vector<Anchor> anchors;
  // Anchors of both sides are collected although one is wanted: in a document without a seller
  // label, the first buyer label marks where the seller's block must end. The table's lines are
  // left out.
  for (std::size_t l = 0; l < lines.size() && l < tableLine; ++l) {
    for (std::size_t c = 0; c < lines[l].cells.size(); ++c) {
      for (PartnerSide s : {PartnerSide::seller, PartnerSide::buyer}) {
        if (auto anchor = anchorIn(lines[l].cells[c], s)) {
          anchor->line = l;
          anchor->cell = c;
          anchors.push_back(*anchor);
          // A cell serves as one anchor at most, and the seller's labels are tried first.
          break;
        }
      }
    }
  }
  ReadPartner partner;
  std::vector<const Cell*> entries;
  const auto wanted =
      std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& anchor) { return anchor.side == side; });
  if (wanted != anchors.end()) {
    const Line& anchorLine = lines[wanted->line];
    // Text may begin up to two columns left of its label. With a seller label at column 0 and a
    // buyer label at 40, the seller's block takes cells that start before 39; without a neighbour,
    // 1 << 20 stands for no limit.
    const int from = anchorLine.cells[wanted->cell].start - 2;
    // A block beside it on the anchor's line ends this block's column.
    const int until = wanted->cell + 1 < anchorLine.cells.size() ? anchorLine.cells[wanted->cell + 1].start - 1 : 1 << 20;
    bool seen = !wanted->rest.empty();
    int blank = 0;
    // The block reaches at most nine lines below its label and never into the table.
    for (std::size_t l = wanted->line + 1; l < lines.size() && l < wanted->line + 10 && l < tableLine; ++l) {
      std::vector<const Cell*> inZone;
      bool stop = false;
      for (const Cell& cell : lines[l].cells) {
        if (cell.start < from || cell.start >= until) continue;
        // A label or title inside the column ends the block, and none of that line's cells are
        // added.
        if (anchorIn(cell, PartnerSide::seller) || anchorIn(cell, PartnerSide::buyer) || isTitle(cell)) stop = true;
        inZone.push_back(&cell);
      }
      if (stop) break;
      // OCR leaves a gap inside a block now and then: two gaps end it.
      if (inZone.empty()) {
        // Gaps count only once something has been read, so space under the label does no harm.
        // blank is not reset by a filled line: the second gap in the block ends it even when text
        // stood between the two.
        if (seen && ++blank >= 2) break;
        continue;
      }
      seen = true;
      entries.insert(entries.end(), inZone.begin(), inZone.end());
    }
    fillPartner(entries, wanted->rest, partner);
  } else if (side == PartnerSide::seller) {
    // No label: the issuer's block heads the document.
    const std::size_t stopLine = anchors.empty() ? tableLine : std::min(tableLine, anchors.front().line);
    bool seen = false;
    // Only the first twelve lines are searched. Titles and date lines above the block are passed
    // over; after the block has begun, such a line ends it.
    for (std::size_t l = 0; l < stopLine && l < 12; ++l) {
      const Line& line = lines[l];
      if (line.cells.empty()) continue;
      bool stop = false;
      for (const Cell& cell : line.cells) {
        if (isTitle(cell) || hasDateOrNumberLabel(cell)) stop = true;
      }
      if (stop && seen) break;
      if (stop) continue;
      seen = true;
      for (const Cell& cell : line.cells) entries.push_back(&cell);
    }
    fillPartner(entries, "", partner);
    // Without a label, only a block that names a business is the issuer's.
    const bool business = !partner.nui.empty() || !partner.fiscalNumber.empty() || !partner.vatNumber.empty() ||
                          containsAny(fold(partner.name).text, kLegalForms);
    // Without an identity number or a legal form in the name, all that was read is dropped, so a
    // heading or slogan at the top is not reported as the seller.
    if (!business) partner = ReadPartner{};
  }
  // A partner equal to an untouched one means that nothing was found, which draftJson later writes
  // as null.
  if (partner == ReadPartner{}) return std::nullopt;
  return partner;
}

// ---------------------------------------------------------------------------
// The lines table.

enum class Column { index, code, description, quantity, unit, price, discount, vat, amount };

struct HeaderColumn {
  Column kind;
  int start = 0, end = 0;
  // Set when the heading says that its figures include VAT; tableOf then divides them by the VAT
  // factor to get net prices.
  bool withVat = false;
  double centre() const { return (start + end) / 2.0; }
};

// The order of the tests matters: "unit price" also begins with "unit", so price has to be tried
// before unit. The row number's short labels come last and need a heading of at most four
// characters, so "Nr. i faturës" is not taken for one.
std::optional<Column> columnOf(const std::string& folded) {
  if (startsWithAny(folded, {"unit price", "price", "cmimi", "cmim", "rate", "cena", "jed. cena", "cijena",
                             "jedinicna cena"}))
    return Column::price;
  if (startsWithAny(folded, {"rabati", "rabat", "zbritja", "discount", "disc", "popust", "zbr"})) return Column::discount;
  if (startsWithAny(folded, {"pershkrimi", "pershkrim", "emertimi", "artikulli", "produkti", "sherbimi",
                             "description", "item", "product", "service", "naziv", "opis", "artikal", "malli"}))
    return Column::description;
  if (startsWithAny(folded, {"sasia", "sasi", "qty", "quantity", "kolicina", "kol", "kol."})) return Column::quantity;
  if (startsWithAny(folded, {"njesia", "njm", "nj.", "unit", "uom", "jm", "j.m.", "jed. mere", "jedinica"}))
    return Column::unit;
  if (startsWithAny(folded, {"tvsh", "vat", "pdv", "tax"})) return Column::vat;
  if (startsWithAny(folded, {"vlera", "shuma", "totali", "total", "amount", "iznos", "vrednost", "ukupno",
                             "gjithsej"}))
    return Column::amount;
  if (startsWithAny(folded, {"kodi", "shifra", "code", "sifra"})) return Column::code;
  if (startsWithAny(folded, {"nr", "nr.", "#", "rb", "r.b", "r.b.", "no", "no.", "br", "br."}) && folded.size() <= 4)
    return Column::index;
  return std::nullopt;
}

std::optional<std::vector<HeaderColumn>> headerOf(const Line& line) {
  std::vector<HeaderColumn> columns;
  bool description = false;
  bool figure = false;
  for (const Cell& cell : line.cells) {
    const auto kind = columnOf(cell.folded.text);
    if (!kind) continue;
    description = description || *kind == Column::description;
    figure = figure || *kind == Column::quantity || *kind == Column::price || *kind == Column::amount;
    columns.push_back({*kind, cell.start, cell.end,
                       containsAny(cell.folded.text, {"me tvsh", "incl", "with vat", "sa pdv", "bruto", "gross"})});
  }
  // Three known headings, among them a description and a quantity, price or amount, are required,
  // so a line that happens to contain one or two of the words does not open a table.
  if (!description || !figure || columns.size() < 3) return std::nullopt;
  return columns;
}

std::string rateOf(double percent) {
  // The small tolerances absorb floating-point error. A percentage other than 18, 8 or 0 gives an
  // empty string, which the callers treat as no rate known.
  if (std::abs(percent - 18) < 0.01) return "standard";
  if (std::abs(percent - 8) < 0.01) return "reduced";
  if (std::abs(percent) < 0.001) return "zero";
  return "";
}

bool isTotalsLabel(const std::string& folded) {
  return startsWithAny(folded, kNetLabels) || startsWithAny(folded, kVatTotalLabels) ||
         startsWithAny(folded, kGrossLabels);
}

double cents(double value) { return cents_rounding::roundedToCents(value); }

struct Table {
  std::size_t header = 0;
  std::size_t end = 0;
  std::vector<ReadLine> lines;
};

std::optional<Table> tableOf(const std::vector<Line>& lines, const std::string& documentRate) {
  // A heading that yields no rows is given up and the search goes on below it, so the first
  // heading with real rows wins.
  for (std::size_t h = 0; h < lines.size(); ++h) {
    const auto columns = headerOf(lines[h]);
    if (!columns) continue;
    Table table{h, h + 1, {}};
    // Counts blank lines and lines without figures since the last row. The third one ends the
    // table, but only after a row has been read, so space under the heading is allowed.
    int quiet = 0;
    bool lastWasRow = false;
    for (std::size_t l = h + 1; l < lines.size(); ++l) {
      const Line& line = lines[l];
      table.end = l;
      if (line.cells.empty()) {
        lastWasRow = false;
        if (++quiet > 2 && !table.lines.empty()) break;
        continue;
      }
      // A totals label in the first cell ends the table; its amount would otherwise be read as one
      // more row.
      if (isTotalsLabel(line.cells.front().folded.text)) break;
      // Each cell goes to the column whose heading overlaps or lies nearest;
      // when the figures of the row are as many as the figure headings, they
      // go to those in order instead (a photo shifts columns).
      std::string description, unit;
      std::optional<double> quantity, price, discount, amount;
      std::string rate;
      bool figures = false;
      // Keeps the order of the headings on the line, which the pairing by position further down
      // relies on.
      std::vector<const HeaderColumn*> figureColumns;
      for (const HeaderColumn& column : *columns) {
        if (column.kind == Column::quantity || column.kind == Column::price || column.kind == Column::discount ||
            column.kind == Column::vat || column.kind == Column::amount) {
          figureColumns.push_back(&column);
        }
      }
      // A figure has a number and no plain letters: "12,50 €" is one and "2 kg" is not.
      auto isFigure = [](const Cell& cell) {
        return !numbersIn(cell.text).empty() &&
               std::count_if(cell.text.begin(), cell.text.end(),
                             [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) == 0;
      };
      std::vector<const Cell*> figureCells;
      // The number of cells stands for "no text seen yet". Until a text cell is met, c cannot
      // exceed it, so figures in front of the description are left out.
      std::size_t firstText = line.cells.size();
      for (std::size_t c = 0; c < line.cells.size(); ++c) {
        if (!isFigure(line.cells[c]) && firstText == line.cells.size()) firstText = c;
        // Figures after the description (a leading row number is not one).
        if (isFigure(line.cells[c]) && c > firstText) figureCells.push_back(&line.cells[c]);
      }
      const bool inOrder = !figureCells.empty() && figureCells.size() == figureColumns.size();
      for (const Cell& cell : line.cells) {
        const HeaderColumn* best = nullptr;
        double bestScore = 1e9;
        for (const HeaderColumn& column : *columns) {
          const int overlap = std::min(cell.end, column.end) - std::max(cell.start, column.start);
          // The lowest score wins. Overlap counts as negative, so it beats a distance: for a cell
          // at 30 to 36, a heading at 28 to 34 scores -4 and one at 38 to 44 scores 8.
          const double score = overlap > 0 ? -overlap : std::abs(cell.centre() - column.centre());
          if (score < bestScore) {
            bestScore = score;
            best = &column;
          }
        }
        if (inOrder) {
          const auto at = std::find(figureCells.begin(), figureCells.end(), &cell);
          if (at != figureCells.end()) best = figureColumns[static_cast<std::size_t>(at - figureCells.begin())];
        }
        const std::vector<Number> numbers = numbersIn(cell.text);
        // Up to three letters are allowed, so "12,50 EUR" or "2 kg" still counts as a figure.
        const bool numeric = !numbers.empty() && std::count_if(cell.text.begin(), cell.text.end(), [](char c) {
                                                   return std::isalpha(static_cast<unsigned char>(c));
                                                 }) <= 3;
        Column kind = best ? best->kind : Column::description;
        // Text under a heading for figures, a code or a row number joins the description. The
        // switch below may therefore use numbers.front() and back() for quantity, price, discount
        // and amount, where a number is certain.
        if (!numeric && kind != Column::unit && kind != Column::vat) kind = Column::description;
        if (kind == Column::index || kind == Column::code) continue;
        switch (kind) {
          case Column::description:
            if (!description.empty()) description += ' ';
            description += trim(cell.text);
            break;
          case Column::unit:
            if (numeric) {
              // A number under the unit's heading: a quantity written wide.
              if (!quantity) quantity = numbers.front().value;
            } else {
              unit = trim(cell.text);
            }
            break;
          case Column::quantity: {
            quantity = numbers.front().value;
            // "2 copë": the unit beside the quantity.
            const std::string rest = trim(cell.text.substr(numbers.front().end));
            // The rest may be at most 8 bytes, so "copë" is taken as the unit and longer text is
            // not. A unit read from an earlier cell is kept.
            if (!rest.empty() && unit.empty() && rest.size() <= 8) unit = rest;
            figures = true;
            break;
          }
          case Column::price:
            price = numbers.front().value;
            figures = true;
            break;
          case Column::discount:
            discount = numbers.front().value;
            break;
          case Column::vat:
            if (numeric) {
              // A percentage that is no known rate leaves rate empty, and the row then falls back
              // on the rate of the document.
              rate = rateOf(numbers.front().value);
            } else if (containsAny(cell.folded.text, kExempt)) {
              rate = "exempt";
            }
            break;
          case Column::amount:
            amount = numbers.back().value;
            figures = true;
            break;
          default:
            break;
        }
      }
      if (!figures) {
        // A description carried onto the next line.
        if (lastWasRow && !description.empty() && !quantity && !price && !amount && !table.lines.empty()) {
          // lastWasRow stays true here and quiet does not rise, so a description may run on over
          // several lines.
          table.lines.back().description += ' ' + description;
          continue;
        }
        lastWasRow = false;
        if (++quiet > 2 && !table.lines.empty()) break;
        continue;
      }
      quiet = 0;
      ReadLine read;
      read.description = description;
      // A row without a quantity counts as one piece.
      read.quantity = quantity.value_or(1);
      read.unit = unit;
      read.discountPercent = std::clamp(discount.value_or(0.0), 0.0, 100.0);
      // The row's own rate comes first, then the one found beside the totals, then the standard
      // rate.
      read.vatRate = !rate.empty() ? rate : (!documentRate.empty() ? documentRate : "standard");
      const double factor = 1 - read.discountPercent / 100;
      const double vatFactor = read.vatRate == "standard" ? 1.18 : read.vatRate == "reduced" ? 1.08 : 1.0;
      const HeaderColumn* priceColumn = nullptr;
      const HeaderColumn* amountColumn = nullptr;
      for (const HeaderColumn& column : *columns) {
        // If two headings are of the same kind, the later one decides whether VAT is included.
        if (column.kind == Column::price) priceColumn = &column;
        if (column.kind == Column::amount) amountColumn = &column;
      }
      if (price) {
        // A printed price is preferred to the amount. Where the heading includes VAT, 11.80 at the
        // standard rate becomes 11.80 / 1.18 = 10.
        read.unitPrice = priceColumn && priceColumn->withVat ? *price / vatFactor : *price;
      } else if (amount && read.quantity != 0 && factor > 0) {
        const double net = amountColumn && amountColumn->withVat ? *amount / vatFactor : *amount;
        // Undoes quantity and discount: an amount of 90 for 2 pieces at 10 percent off gives 90 /
        // 2 / 0.9 = 50. The condition above keeps a zero quantity or a full discount from causing
        // a division by zero.
        read.unitPrice = net / read.quantity / factor;
      }
      if (read.description.empty() && read.unitPrice == 0) continue;
      table.lines.push_back(read);
      lastWasRow = true;
    }
    if (!table.lines.empty()) return table;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Totals.

struct Totals {
  std::optional<double> net, vat, gross;
  std::vector<std::string> rates;  // rates printed beside VAT figures
};

Totals totalsOf(const std::vector<Line>& lines, std::size_t from, std::size_t skipFrom, std::size_t skipTo) {
  // Lines from skipFrom up to but not including skipTo are passed over; equal bounds, as
  // readInvoiceText gives them, skip nothing.
  Totals totals;
  std::optional<double> vatSum, vatTotal, payable, lastGross;
  for (std::size_t l = from; l < lines.size(); ++l) {
    if (l >= skipFrom && l < skipTo) continue;
    const Line& line = lines[l];
    if (line.cells.empty()) continue;
    // The label is the first cell; the amount the last written with cents.
    const std::string& label = line.cells.front().folded.text;
    std::optional<double> value;
    std::optional<double> percent;
    for (const Cell& cell : line.cells) {
      for (const Number& number : numbersIn(cell.text)) {
        // "TVSH 18%  18,00" gives percent 18 and value 18. A number without a decimal part is
        // ignored, so a count or a code beside the label is not taken for an amount.
        if (number.percent) percent = number.value;
        else if (number.cents) value = number.value;
      }
    }
    if (!value) continue;
    // Net is tested first because "Totali pa TVSH" also holds a gross label. The VAT test after it
    // looks only at the start of the label, so "Totali me TVSH" falls through to gross.
    if (startsWithAny(label, kNetLabels) || (containsAny(label, kNetLabels) && !startsWithAny(label, kVatTotalLabels))) {
      if (!totals.net) totals.net = value;
    } else if (startsWithAny(label, kVatTotalLabels) || startsWithAny(label, {"totali tvsh", "total vat"})) {
      if (percent) {
        const std::string rate = rateOf(*percent);
        if (!rate.empty()) totals.rates.push_back(rate);
      }
      // Rates printed on separate lines are added up: 18.00 and 4.00 make 22.00. A line that
      // states the VAT total is kept apart and replaces the sum, so the same VAT is not counted
      // twice.
      if (containsAny(label, {"totali", "total", "gjithsej", "ukupno", "vlera e"}) ) vatTotal = value;
      else vatSum = cents(vatSum.value_or(0) + *value);
    } else if (containsAny(label, kGrossLabels)) {
      lastGross = value;
      if (containsAny(label, kPayableLabels)) payable = value;
    }
  }
  totals.vat = vatTotal ? vatTotal : vatSum;
  // The amount to be paid goes before other gross figures; without one the last gross line counts,
  // since subtotals tend to stand above the final total.
  totals.gross = payable ? payable : lastGross;
  return totals;
}

// ---------------------------------------------------------------------------
// Number, dates, note.

std::string invoiceNumber(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      const Cell& cell = line.cells[c];
      // A label is only a candidate. If no usable number follows it, as with a bare title, the
      // search goes on to the next cell.
      const auto at = findAny(cell.folded.text, kNumberLabels);
      if (!at) continue;
      // The number may stand in the next cells ("FAKTURA   br.   77/2026").
      std::string rest = restOf(cell, at->second);
      for (std::size_t next = c + 1; next < line.cells.size() && next <= c + 2; ++next) {
        rest += "  " + line.cells[next].text;
      }
      // Skip "Nr.", "No", "br.", "#", ":" before the number itself.
      static const std::regex lead(R"(^[\s:#.]*((nr|no|br|broj|numri|numer|number)\b\.?)?[\s:#.]*)",
                                   std::regex::icase);
      rest = std::regex_replace(rest, lead, "", std::regex_constants::format_first_only);
      std::string token;
      for (char ch : rest) {
        // The number ends at the first character outside this set, so in "15/2026 Prishtinë" the
        // space stops it and the town is left out.
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '/' || ch == '.' || ch == '_') token += ch;
        else break;
      }
      while (!token.empty() && (token.back() == '.' || token.back() == '-')) token.pop_back();
      const bool digits = std::any_of(token.begin(), token.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
      // A token without digits is an ordinary word, and one that reads as a date belongs to the
      // invoice's date; both send the search on.
      if (!digits || firstDate(fold(token).text)) continue;
      return token;
    }
  }
  return {};
}

struct Dates {
  std::optional<Day> date, due;
  std::optional<int> termDays;
};

Dates datesOf(const std::vector<Line>& lines) {
  Dates dates;
  std::optional<Day> anyDate;
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      const Cell& cell = line.cells[c];
      const std::string& folded = cell.folded.text;
      std::string value = folded;
      const auto due = findAny(folded, kDueLabels);
      const auto issued = findAny(folded, kDateLabels);
      // The value may stand in the label's cell or in the one beside it, so the two are joined:
      // "Data:" followed by "12.03.2026" is read as one piece.
      auto after = [&](std::size_t end) {
        std::string rest = folded.substr(end);
        if (c + 1 < line.cells.size()) rest += "  " + line.cells[c + 1].folded.text;
        return rest;
      };
      // "Data e pagesës" begins with the date label "data" as well. Both are then found at the
      // same position, and <= lets the due date win.
      if (due && (!issued || due->first <= issued->first)) {
        const std::string rest = after(due->second);
        // A printed date is preferred to a term such as "30 ditë". The first of each kind in the
        // document is kept.
        if (auto day = firstDate(rest); day && !dates.due) dates.due = day;
        else if (auto term = termDays(rest); term && !dates.termDays) dates.termDays = term;
      } else if (issued) {
        if (auto day = firstDate(after(issued->second)); day && !dates.date) dates.date = day;
      }
      // Remembers the first date in the document, whatever stands beside it; it serves as the
      // invoice date when no date label gave one.
      if (!anyDate) anyDate = firstDate(folded);
    }
  }
  if (!dates.date) dates.date = anyDate;
  // A due date that is printed stays. Otherwise the term is added to the invoice date: 2026-03-01
  // and 30 days give 2026-03-31.
  if (!dates.due && dates.date && dates.termDays) dates.due = addDays(*dates.date, *dates.termDays);
  return dates;
}

std::string noteOf(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      if (!findAny(line.cells[c].folded.text, kNoteLabels)) continue;
      std::string note = trim(line.cells[c].text);
      // The label stays in the note. Where its own cell has no number, the next cell is added, so
      // "Kodi i klientit:" and "4471" become "Kodi i klientit 4471".
      if (numbersIn(note).empty() && c + 1 < line.cells.size()) note += " " + trim(line.cells[c + 1].text);
      return note;
    }
  }
  return {};
}

}  // namespace

std::string Day::iso() const {
  char text[16];
  // A year of four digits fills 10 characters and the closing zero; snprintf cuts anything longer
  // at the size of the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::optional<double> parseAmount(std::string_view text) {
  // Follows the rules of numbersIn, so dates and codes are passed over: "1.234,50 €" gives 1234.5,
  // and text without a number gives nothing.
  const auto numbers = numbersIn(text);
  if (numbers.empty()) return std::nullopt;
  return numbers.front().value;
}

ReadInvoice readInvoiceText(std::string_view text, PartnerSide side) {
  const std::vector<Line> lines = splitLines(text);
  std::string whole;
  // The newline between lines keeps a label of several words from matching across two of them.
  for (const Line& line : lines) whole += line.folded + "\n";

  ReadInvoice invoice;
  // VAT rates printed beside the totals stand for lines that print none.
  const Totals early = totalsOf(lines, 0, 0, 0);
  std::string documentRate;
  // A rate is taken for the whole document only when all the printed ones agree. With 18 and 8
  // percent side by side, the ratio below has to decide.
  if (!early.rates.empty() && std::all_of(early.rates.begin(), early.rates.end(),
                                          [&](const std::string& r) { return r == early.rates.front(); })) {
    documentRate = early.rates.front();
  } else if (early.net && early.vat && *early.net > 0) {
    // The printed sums stand in for a missing rate: 18 on 100 gives 0.18, the standard rate. The
    // tolerance of 0.01 allows for rounded cents, and a VAT of exactly 0 is read as exempt.
    const double ratio = *early.vat / *early.net;
    documentRate = std::abs(ratio - 0.18) < 0.01 ? "standard" : std::abs(ratio - 0.08) < 0.01 ? "reduced"
                   : *early.vat == 0                ? "exempt"
                                                    : "";
  }
  const auto table = tableOf(lines, documentRate);
  if (table) invoice.lines = table->lines;
  // With a table found, the totals are read again from below its heading only, so amounts in the
  // upper part of the page no longer count. Without one the first pass stands.
  const Totals totals = table ? totalsOf(lines, table->header + 1, 0, 0) : early;
  invoice.netTotal = totals.net;
  invoice.vatTotal = totals.vat;
  invoice.grossTotal = totals.gross;

  // The partner is searched above the table's heading, or in the whole text when there is no
  // table.
  invoice.partner = partnerOf(lines, side, table ? table->header : lines.size());
  invoice.number = invoiceNumber(lines);
  const Dates dates = datesOf(lines);
  invoice.date = dates.date;
  invoice.dueDate = dates.due;
  invoice.reverseCharge = containsAny(whole, kReverseCharge);
  invoice.note = noteOf(lines);
  // Only signs of US dollars change the currency; otherwise it stays as ReadInvoice sets it. The
  // plain search also finds "usd" joined to digits, as in "100usd".
  if (whole.find("usd") != std::string::npos || whole.find('$') != std::string::npos) invoice.currency = "USD";
  // Without any invoice word the text still counts as an invoice if it has table rows and a gross
  // total.
  invoice.isInvoice = containsAny(whole, {"fatura", "fature", "faturen", "invoice", "faktura", "racun"}) ||
                      (!invoice.lines.empty() && invoice.grossTotal.has_value());
  return invoice;
}

Json draftJson(const ReadInvoice& invoice) {
  // The same keys are written whatever was read, so a reader of the draft need not test for them.
  // A missing partner, date or total is null, while text that was not found stays an empty string.
  Json draft{{"is_invoice", invoice.isInvoice}};
  if (invoice.partner) {
    const ReadPartner& p = *invoice.partner;
    draft["partner"] = Json{{"name", p.name},       {"nui", p.nui},         {"fiscal_number", p.fiscalNumber},
                            {"vat_number", p.vatNumber}, {"address", p.address}, {"city", p.city},
                            {"country", p.country}, {"email", p.email},     {"phone", p.phone}};
  } else {
    draft["partner"] = nullptr;
  }
  draft["number"] = invoice.number;
  draft["date"] = invoice.date ? Json(invoice.date->iso()) : Json(nullptr);
  draft["due_date"] = invoice.dueDate ? Json(invoice.dueDate->iso()) : Json(nullptr);
  draft["currency"] = invoice.currency;
  draft["reverse_charge"] = invoice.reverseCharge;
  Json lines = Json::array();
  for (const ReadLine& line : invoice.lines) {
    lines.push_back(Json{{"description", line.description},
                         {"quantity", line.quantity},
                         {"unit", line.unit},
                         {"unit_price", line.unitPrice},
                         {"discount_percent", line.discountPercent},
                         {"vat_rate", line.vatRate}});
  }
  draft["lines"] = std::move(lines);
  // Tests whether a value is present, not whether it is zero, so a VAT total of 0 is written as 0
  // and not as null.
  auto number = [](const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); };
  draft["net_total"] = number(invoice.netTotal);
  draft["vat_total"] = number(invoice.vatTotal);
  draft["gross_total"] = number(invoice.grossTotal);
  draft["note"] = invoice.note;
  return draft;
}

}  // namespace vts::reading
