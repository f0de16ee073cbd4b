/*
 * Streams tables into an xlsx workbook: a zip of XML parts written in sequence to a QIODevice.
 * XlsxWriter writes the fixed parts when it is built, then one worksheet part per beginSheet, with
 * rows appended as they arrive. Its finish() adds the parts that depend on the sheets: shared
 * strings, workbook and relationships. A row is checked against the sheet limits, each value is
 * classified as number, text or nothing, and its XML goes straight into the part's buffer. Texts
 * pass through one string table shared by all sheets, which falls back to inline text once its
 * budget is spent. A step that throws makes the writer refuse the later ones, since bytes already
 * written cannot be taken back.
 */
#include <QBuffer>
#include <QHash>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_names.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {

namespace {

// These two are macros rather than constants so that they join with neighbouring string literals
// into one literal for appendLiteral.
#define VT_XLSX_MAIN_NS "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
#define VT_XLSX_XML_DECLARATION "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"

const QString kMainNs = QStringLiteral(VT_XLSX_MAIN_NS);
const QString kOfficeRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
// Built from kOfficeRelNs at start-up, so it must stay below it: globals in one source file are
// initialised in the order they are defined.
const QString kRelTypeBase = kOfficeRelNs + QStringLiteral("/");

// The style characters go straight into a cell's s attribute and are positions in the cellXfs list
// of stylesXml, so the two must change together. One character is written per style, which leaves
// room for styles 0 to 9.
constexpr char kTextStyle = '0';
constexpr char kHeaderStyle = '1';
constexpr char kNumberStyle = '2';
constexpr char kWholeNumberStyle = '3';
// A number with three or four decimals, such as a price (0.0675), shown
// with them: what the sheet shows reads back as the value.
constexpr char kFineNumberStyle = '4';

// Whether a number has three or four decimals, beyond the cents a number
// is shown with, up to the noise of its binary form.
bool hasFineDecimals(double value) {
  // The tolerance grows with the scaled number. 0.0675 gives 6.75 for 100, no whole number, and
  // 675 for 10000, so it is fine; 12.5 gives 1250 for 100 and is not. If the product overflows to
  // infinity, the difference is NaN, the comparison is false and the value counts as not fine.
  const auto fits = [value](double parts) {
    const double scaled = value * parts;
    return std::abs(scaled - std::round(scaled)) <= 1e-12 * std::max(1.0, std::abs(scaled));
  };
  // 0.12345 fits neither factor, so a number with more than four decimals keeps the two-decimal
  // style. Only the display is rounded, as addRow writes the full value.
  return !fits(100) && fits(10000);
}

// The workbook's one shared-string table, in order of first use, holding
// texts up to a budget of about that many bytes of memory.
class SharedStrings {
 public:
  explicit SharedStrings(qsizetype budget) : budget_(budget) {}

  // The text's index; nothing once the table is full and the text is new.
  std::optional<quint32> indexOf(const QString& text) {
    // A known text is found before the budget is looked at, so a full table still serves the texts
    // it has.
    auto found = indexes_.constFind(text);
    if (found != indexes_.constEnd()) return *found;
    // Two bytes per UTF-16 unit plus the overhead: "Total" costs 5 * 2 + 80 = 90. A budget of 200
    // takes two such texts and refuses a third.
    const qsizetype cost = text.size() * 2 + kEntryOverhead;
    // Nothing is changed on refusal, so a shorter text may still fit later. Comparing with what is
    // left avoids adding up to a number beyond the budget.
    if (cost > budget_ - used_) return std::nullopt;
    used_ += cost;
    // The index is the text's position in texts_, which writeSharedStrings writes in that order.
    // Texts are therefore only appended, never removed or moved.
    const auto index = static_cast<quint32>(texts_.size());
    indexes_.insert(text, index);
    texts_.append(text);
    return index;
  }
  const QList<QString>& texts() const { return texts_; }

 private:
  // A string's header, its hash node and its list slot, roughly.
  static constexpr qsizetype kEntryOverhead = 80;

  QHash<QString, quint32> indexes_;
  QList<QString> texts_;
  qsizetype budget_;
  qsizetype used_ = 0;
};

bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// Whether `_xHHHH_` starts at `unit`, which a reader would decode.
bool startsEscapeSequence(const char16_t* unit, const char16_t* end) {
  // The length test comes first, so the seven units are read only when they exist.
  return end - unit >= 7 && unit[0] == u'_' && unit[1] == u'x' && isHexDigit(unit[2]) && isHexDigit(unit[3]) &&
         isHexDigit(unit[4]) && isHexDigit(unit[5]) && unit[6] == u'_';
}

enum class Escape { attribute, cellText };

// Appends the text as UTF-8 with & < > " escaped. The text holds no
// character that XML forbids, so every surrogate is part of a pair. In cell
// text a carriage return, which XML would read as a line feed, becomes
// _x000D_, and an underscore that starts such a sequence becomes _x005F_, so
// that the text reads back as it was.
void appendEscaped(ZipPartWriter& out, QStringView text, Escape escape = Escape::attribute) {
  // Each pass of the inner loop writes at most 7 bytes, so the 32 * 7 bytes claimed per chunk
  // always suffice and no single write needs a check.
  constexpr qsizetype kChunk = 32;  // 7 bytes at most per unit ("_x000D_")
  const char16_t* unit = text.utf16();
  const char16_t* const end = unit + text.size();
  const bool cellText = escape == Escape::cellText;
  while (unit < end) {
    char* const start = out.room(kChunk * 7);
    char* p = start;
    const char16_t* const chunkEnd = unit + std::min<qsizetype>(kChunk, end - unit);
    while (unit < chunkEnd) {
      // Only the underscore is replaced; the rest follows as ordinary text, so "_x0041_" becomes
      // "_x005F_x0041_". The search looks as far as the end of the text, not of the chunk, or a
      // sequence that straddles two chunks would be missed.
      if (cellText && *unit == u'_' && startsEscapeSequence(unit, end)) {
        std::memcpy(p, "_x005F_", 7);
        p += 7;
        ++unit;
        continue;
      }
      const char16_t c = *unit++;
      if (c < 0x80) {
        switch (c) {
          case u'&':
            std::memcpy(p, "&amp;", 5);
            p += 5;
            break;
          case u'<':
            std::memcpy(p, "&lt;", 4);
            p += 4;
            break;
          case u'>':
            std::memcpy(p, "&gt;", 4);
            p += 4;
            break;
          case u'"':
            std::memcpy(p, "&quot;", 6);
            p += 6;
            break;
          case u'\r':
            if (cellText) {
              std::memcpy(p, "_x000D_", 7);
              p += 7;
              break;
            }
            [[fallthrough]];
          default:
            *p++ = static_cast<char>(c);
        }
      } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
      } else if (QChar::isHighSurrogate(c) && unit < end) {
        // A pair whose first half is the last unit of a chunk takes its second half from beyond
        // chunkEnd. That leaves unit one past chunkEnd, which the loop conditions allow, and costs
        // 4 bytes for the one pass.
        const char32_t code = QChar::surrogateToUcs4(c, *unit++);
        *p++ = static_cast<char>(0xF0 | (code >> 18));
        *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (code & 0x3F));
      } else {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    out.advance(p - start);
  }
}

// A 64-bit integer needs at most 20 characters, sign included, so 24 bytes hold any integer passed
// here.
template <typename Number>
void appendNumber(ZipPartWriter& out, Number value) {
  char* const start = out.room(24);
  out.advance(std::to_chars(start, start + 24, value).ptr - start);
}

// A width as its shortest decimal text, a whole number keeping ".0".
QByteArray widthText(double width) {
  // 12 becomes "12.0" and 8.43 stays as it is. A text with an exponent, such as "1e-05", gets no
  // ".0", which would make it unreadable as a number.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, width).ptr;
  QByteArray result(text, end - text);
  if (result.indexOf('.') < 0 && result.indexOf('e') < 0) result.append(".0");
  return result;
}

// Unsigned 64-bit values have a kind of their own because the upper half of their range does not
// fit in qint64.
enum class CellKind { none, integer, unsignedInteger, real, text };

// Only the field that matches kind is meaningful; the others may hold leftovers of an earlier
// cell, as addRow reuses one Cell. Since textRef can point at this object's own text, a copied
// Cell would still point into the original.
struct Cell {
  CellKind kind = CellKind::none;
  qint64 integer = 0;
  quint64 unsignedInteger = 0;
  double real = 0;
  QString text;  // only when the value is not a QString already
  const QString* textRef = nullptr;
};

// What a cell value is written as. Texts point into the value when they can
// so that no string is copied per cell.
void classify(const QVariant& value, Cell& cell) {
  // The pointer set below may lead into the QVariant itself, so the value must outlive the use of
  // the cell.
  cell.textRef = nullptr;
  switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      cell.kind = CellKind::none;
      return;
    // A null or empty QString is classified as text too; addRow leaves such a cell out.
    case QMetaType::QString:
      cell.kind = CellKind::text;
      cell.textRef = static_cast<const QString*>(value.constData());
      return;
    // All of these fit in qint64, UInt included, so they share one path.
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UShort:
    case QMetaType::UInt:
      cell.kind = CellKind::integer;
      cell.integer = value.toLongLong();
      return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      cell.kind = CellKind::unsignedInteger;
      cell.unsignedInteger = value.toULongLong();
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      cell.real = value.toDouble();
      // Infinity and NaN are no numbers a workbook can hold: they go as text.
      if (std::isfinite(cell.real)) {
        cell.kind = CellKind::real;
        return;
      }
      // Leaves the switch for the text conversion below instead of returning.
      break;
    // Any other type is written as whatever QVariant::toString makes of it; a bool becomes the
    // text true or false.
    default:
      break;
  }
  cell.kind = CellKind::text;
  cell.text = value.toString();
  cell.textRef = &cell.text;
}

// Both parts are put in by one arg call, so a "%2" inside a sheet name is left alone instead of
// being taken for a placeholder. Being noreturn, it lets callers use what they have just checked
// without an else branch.
[[noreturn]] void refuse(const QString& sheet, const QString& what) {
  throw XlsxWriteError(QStringLiteral("Sheet \"%1\": %2").arg(sheet, what).toStdString());
}

// Takes positions counted from 0 and names them from 1: row 4, column 2 is "C5".
QString cellName(qsizetype row, qsizetype column) {
  return xlsxColumnLetters(static_cast<int>(column + 1)) + QString::number(row + 1);
}

// The text as it is stored, without what XML cannot carry.
QString storedText(const QString& text) { return hasXmlForbiddenChars(text) ? withoutXmlForbiddenChars(text) : text; }

void checkCellText(const QString& sheet, qsizetype row, qsizetype column, qsizetype length) {
  if (length > kXlsxMaxCellText) {
    refuse(sheet, QStringLiteral("cell %1 holds %2 characters, more than the %3 a cell holds")
                      .arg(cellName(row, column))
                      .arg(length)
                      .arg(kXlsxMaxCellText));
  }
}

// A row's width and its texts' lengths, checked before any of it is written.
void checkRow(const QString& sheet, qsizetype index, const QVariantList& row) {
  // The index counts from 0, so the row at index kXlsxMaxRows would already be one too many.
  if (index >= kXlsxMaxRows) {
    refuse(sheet, QStringLiteral("more than %1 rows, the most a sheet holds; split the table").arg(kXlsxMaxRows));
  }
  if (row.size() > kXlsxMaxColumns) {
    refuse(sheet, QStringLiteral("row %1 has %2 cells, more than the %3 a row holds; split the table")
                      .arg(index + 1)
                      .arg(row.size())
                      .arg(kXlsxMaxColumns));
  }
  for (qsizetype j = 0; j < row.size(); ++j) {
    // Values that classify turns into text are measured in addRow, once their text exists.
    if (row[j].typeId() != QMetaType::QString) continue;
    const auto* text = static_cast<const QString*>(row[j].constData());
    // The raw length is tested first, so that the cleaning runs only for a text over the limit.
    // The cleaned length then decides, as that is what would be stored.
    if (text->size() > kXlsxMaxCellText) checkCellText(sheet, index, j, storedText(*text).size());
  }
}

struct CellPosition {
  qint64 column = 0;  // 1-based
  qint64 row = 0;     // 1-based
};

// A cell reference such as "AB12" within the largest sheet; nothing for any
// other text.
std::optional<CellPosition> parseReference(QStringView text) {
  CellPosition position;
  qsizetype i = 0;
  // Letters count in base 26 with A as 1: for "AB12", A gives 1 and B gives 1 * 26 + 2 = 28. After
  // three letters the loop stops, and a fourth fails the digit test below.
  for (; i < text.size() && text[i] >= u'A' && text[i] <= u'Z' && i < 3; ++i)
    position.column = position.column * 26 + (text[i].unicode() - u'A' + 1);
  // Refuses a text without letters, one without a row, a row that starts with 0 and a row of more
  // than seven digits. The last keeps the sum below far from overflow.
  if (i == 0 || i == text.size() || text[i] == u'0' || text.size() - i > 7) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (!text[i].isDigit()) return std::nullopt;
    position.row = position.row * 10 + text[i].digitValue();
  }
  if (position.column > kXlsxMaxColumns || position.row > kXlsxMaxRows) return std::nullopt;
  return position;
}

// Column widths and merged ranges a reader accepts: widths above 0 and at
// most 255 characters on existing columns, ranges of two or more cells that
// do not overlap.
void checkLayout(const QString& sheet, const XlsxSheet& layout) {
  for (auto it = layout.colWidths.constBegin(); it != layout.colWidths.constEnd(); ++it) {
    if (it.key() < 1 || it.key() > kXlsxMaxColumns) {
      refuse(sheet, QStringLiteral("a width is given for column %1, which no sheet has").arg(it.key()));
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(it.value() > 0 && it.value() <= 255)) {
      refuse(sheet, QStringLiteral("column %1 has the width %2; a width is above 0 and at most 255")
                        .arg(xlsxColumnLetters(it.key()))
                        .arg(it.value()));
    }
  }
  struct Range {
    CellPosition first, last;
  };
  // Holds the ranges accepted so far. Each merge is either added or refused, so ranges[k] belongs
  // to layout.merges[k], and the overlap message relies on that.
  std::vector<Range> ranges;
  for (const QString& merge : layout.merges) {
    const qsizetype colon = merge.indexOf(u':');
    const auto first = colon < 0 ? std::nullopt : parseReference(QStringView(merge).left(colon));
    const auto last = colon < 0 ? std::nullopt : parseReference(QStringView(merge).mid(colon + 1));
    if (!first || !last) refuse(sheet, QStringLiteral("\"%1\" is no range of cells such as A1:D1").arg(merge));
    // The corners must be in order, because the overlap test below takes first as the smaller
    // column and row.
    if (last->column < first->column || last->row < first->row) {
      refuse(sheet, QStringLiteral("the range %1 does not go from its top left to its bottom right cell").arg(merge));
    }
    if (last->column == first->column && last->row == first->row) {
      refuse(sheet, QStringLiteral("the range %1 merges a single cell").arg(merge));
    }
    for (qsizetype k = 0; k < static_cast<qsizetype>(ranges.size()); ++k) {
      const Range& other = ranges[static_cast<size_t>(k)];
      // Two rectangles overlap when both their column spans and their row spans meet. A1:B2 and
      // B2:C3 share column 2 and row 2 and are refused; A1:B1 and A2:B2 share columns but no row
      // and pass.
      if (first->column <= other.last.column && other.first.column <= last->column && first->row <= other.last.row &&
          other.first.row <= last->row) {
        refuse(sheet, QStringLiteral("the merged ranges %1 and %2 overlap").arg(layout.merges[k], merge));
      }
    }
    ranges.push_back({*first, *last});
  }
}

// One worksheet part, written row by row.
class SheetWriter {
 public:
  SheetWriter(ZipWriter& zip, int number, const XlsxSheet& layout, QString name, SharedStrings& strings)
      : out_(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)),
        strings_(strings),
        name_(std::move(name)),
        headerRows_(layout.headerRows),
        merges_(layout.merges) {
    out_.appendLiteral(VT_XLSX_XML_DECLARATION "<worksheet xmlns=\"" VT_XLSX_MAIN_NS "\">");
    // The column widths have to come before the sheet data in a worksheet, so they are needed when
    // the sheet begins and cannot be added after rows. An empty cols element is not valid, hence
    // the test.
    if (!layout.colWidths.isEmpty()) {
      out_.appendLiteral("<cols>");
      for (auto it = layout.colWidths.constBegin(); it != layout.colWidths.constEnd(); ++it) {
        out_.appendLiteral("<col min=\"");
        appendNumber(out_, it.key());
        out_.appendLiteral("\" max=\"");
        appendNumber(out_, it.key());
        out_.appendLiteral("\" width=\"");
        out_.append(widthText(it.value()));
        out_.appendLiteral("\" customWidth=\"1\"/>");
      }
      out_.appendLiteral("</cols>");
    }
  }

  void addRow(const QVariantList& row);

  // Closes what addRow opened and ends the part. The first row opens the sheet data, so a sheet
  // without rows gets an empty element here instead of a closing tag. Merged ranges may only
  // follow the sheet data, which is why they are kept until now.
  void finish() {
    if (rows_ == 0) {
      out_.appendLiteral("<sheetData/>");
    } else {
      out_.appendLiteral("</sheetData>");
    }
    if (!merges_.isEmpty()) {
      out_.appendLiteral("<mergeCells count=\"");
      appendNumber(out_, merges_.size());
      out_.appendLiteral("\">");
      for (const QString& range : merges_) {
        out_.appendLiteral("<mergeCell ref=\"");
        appendEscaped(out_, range);
        out_.appendLiteral("\"/>");
      }
      out_.appendLiteral("</mergeCells>");
    }
    out_.appendLiteral("</worksheet>");
    out_.finish();
  }

 private:
  ZipPartWriter out_;
  // The table belongs to XlsxWriter::State and is used by all sheets, so it must outlive this
  // writer.
  SharedStrings& strings_;
  QString name_;
  qsizetype headerRows_;
  QStringList merges_;
  // Rows added so far, which is also the index of the next row counted from 0.
  qsizetype rows_ = 0;
  // Column letters by index from 0, filled up to the furthest column used so far, so that they are
  // not worked out again for each row.
  std::vector<QByteArray> letters_;
  Cell cell_;
  // Holds the cleaned copy of the current cell's text, which addRow points to until the cell is
  // written.
  QString cleaned_;
};

void SheetWriter::addRow(const QVariantList& row) {
  // Comes before any output and before rows_ moves on, so a row refused here leaves no trace in
  // the part.
  checkRow(name_, rows_, row);
  if (rows_ == 0) out_.appendLiteral("<sheetData>");
  const qsizetype r = rows_++;
  // Header rows are the first headerRows_ rows of the sheet, whether they came with the sheet or
  // through a later addRow.
  const bool header = r < headerRows_;
  char rowNumber[24];
  const auto rowNumberSize = std::to_chars(rowNumber, rowNumber + sizeof rowNumber, r + 1).ptr - rowNumber;
  out_.appendLiteral("<row r=\"");
  out_.append(rowNumber, rowNumberSize);
  out_.appendLiteral("\"");
  bool hasCells = false;
  for (qsizetype j = 0; j < row.size(); ++j) {
    classify(row[j], cell_);
    // A skipped cell needs no placeholder, since every written cell carries its own reference such
    // as C5.
    if (cell_.kind == CellKind::none) continue;
    std::optional<quint32> stringIndex;
    const QString* text = cell_.textRef;
    if (cell_.kind == CellKind::text) {
      if (hasXmlForbiddenChars(*text)) {
        cleaned_ = withoutXmlForbiddenChars(*text);
        text = &cleaned_;
      }
      // Tested after the cleaning, so a text made up only of forbidden characters is left out as
      // well.
      if (text->isEmpty()) continue;
      // Must precede indexOf, or a text that is refused would already sit in the shared table.
      checkCellText(name_, r, j, text->size());
      // Nothing comes back when the table has no room; the text is then written inline in the
      // cell.
      stringIndex = strings_.indexOf(*text);
    }
    if (static_cast<size_t>(j) >= letters_.size()) {
      // Fills every column up to this one, skipped ones included, so that the index into letters_
      // stays the column.
      for (auto c = static_cast<int>(letters_.size()); c <= j; ++c)
        letters_.push_back(xlsxColumnLetters(c + 1).toLatin1());
    }
    // The row's opening tag stays open until the first real cell, so that a row without cells can
    // close itself at the end.
    if (!hasCells) out_.appendLiteral(">");
    hasCells = true;

    // Letters, row number, attributes and value of one cell.
    char* const start = out_.room(160);
    // With three letters and seven row digits, the longest run written through p is the start of
    // an inline text: 6 + 3 + 7 + 19 + 1 + 30 = 66 bytes. A number cell stays below that, so 160
    // bytes are enough. Longer markup here has to be counted against that room.
    char* p = start;
    const QByteArray& letters = letters_[static_cast<size_t>(j)];
    std::memcpy(p, "<c r=\"", 6);
    p += 6;
    std::memcpy(p, letters.constData(), static_cast<size_t>(letters.size()));
    p += letters.size();
    std::memcpy(p, rowNumber, static_cast<size_t>(rowNumberSize));
    p += rowNumberSize;
    if (cell_.kind == CellKind::text) {
      if (stringIndex) {
        std::memcpy(p, "\" t=\"s\" s=\"", 11);
        p += 11;
      } else {
        std::memcpy(p, "\" t=\"inlineStr\" s=\"", 19);
        p += 19;
      }
      *p++ = header ? kHeaderStyle : kTextStyle;
    } else {
      std::memcpy(p, "\" s=\"", 5);
      p += 5;
      // Numbers in a header row take the header style too, so they show without a fixed number of
      // decimals.
      if (header) {
        *p++ = kHeaderStyle;
      } else {
        *p++ = cell_.kind != CellKind::real     ? kWholeNumberStyle
               : hasFineDecimals(cell_.real) ? kFineNumberStyle
                                             : kNumberStyle;
      }
    }
    if (cell_.kind == CellKind::text && !stringIndex) {
      std::memcpy(p, "\"><is><t xml:space=\"preserve\">", 30);
      p += 30;
      // What is written so far must be committed first, because appendEscaped claims room of its
      // own in the same part.
      out_.advance(p - start);
      appendEscaped(out_, *text, Escape::cellText);
      out_.appendLiteral("</t></is></c>");
      continue;
    }
    std::memcpy(p, "\"><v>", 5);
    p += 5;
    switch (cell_.kind) {
      case CellKind::text:
        p = std::to_chars(p, p + 16, *stringIndex).ptr;
        break;
      case CellKind::integer:
        p = std::to_chars(p, p + 24, cell_.integer).ptr;
        break;
      case CellKind::unsignedInteger:
        p = std::to_chars(p, p + 24, cell_.unsignedInteger).ptr;
        break;
      case CellKind::real:
        // The shortest text that reads back as the same double (at most 24
        // characters); adding 0 turns -0 into 0.
        p = std::to_chars(p, p + 32, cell_.real + 0.0).ptr;
        break;
      // Never reached, as such cells were skipped above; it completes the switch.
      case CellKind::none:
        break;
    }
    std::memcpy(p, "</v></c>", 8);
    p += 8;
    out_.advance(p - start);
  }
  if (hasCells) {
    out_.appendLiteral("</row>");
  } else {
    out_.appendLiteral("/>");
  }
}

// Runs after the last sheet, as the table can grow until then. The part is written even when the
// table is empty, because the content types and the workbook relationships name it in every
// workbook.
void writeSharedStrings(ZipWriter& zip, const SharedStrings& strings) {
  ZipPartWriter out(zip, QStringLiteral("xl/sharedStrings.xml"));
  out.appendLiteral(VT_XLSX_XML_DECLARATION "<sst xmlns=\"" VT_XLSX_MAIN_NS "\" count=\"");
  appendNumber(out, strings.texts().size());
  out.appendLiteral("\" uniqueCount=\"");
  appendNumber(out, strings.texts().size());
  if (strings.texts().isEmpty()) {
    out.appendLiteral("\"/>");
  } else {
    out.appendLiteral("\">");
    for (const QString& text : strings.texts()) {
      out.appendLiteral("<si><t xml:space=\"preserve\">");
      appendEscaped(out, text, Escape::cellText);
      out.appendLiteral("</t></si>");
    }
    out.appendLiteral("</sst>");
  }
  out.finish();
}

void writeSmallPart(ZipWriter& zip, const QString& name, const QByteArray& xml) {
  ZipPartWriter out(zip, name);
  out.append(xml);
  out.finish();
}

void startDocument(QXmlStreamWriter& xml, const QString& root, const QString& ns) {
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeStartElement(root);
  xml.writeDefaultNamespace(ns);
}

// The writer ends a document with a line break; parts hold none.
QByteArray endDocument(QXmlStreamWriter& xml, QByteArray& bytes) {
  // Closes all elements still open, which is why the functions below leave their root, and
  // workbookXml also its sheets element, without an explicit end.
  xml.writeEndDocument();
  if (bytes.endsWith('\n')) bytes.chop(1);
  return bytes;
}

// Worksheets take the default type of .xml parts, so that this part needs
// no sheet count and can lead the archive, where file-type checks look.
QByteArray contentTypesXml() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  startDocument(xml, QStringLiteral("Types"), kContentTypesNs);
  const auto fallback = [&](const char* extension, const char* type) {
    xml.writeEmptyElement(QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(extension));
    xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
  };
  const auto override = [&](const QString& part, const char* type) {
    xml.writeEmptyElement(QStringLiteral("Override"));
    xml.writeAttribute(QStringLiteral("PartName"), part);
    xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
  };
  fallback("rels", "application/vnd.openxmlformats-package.relationships+xml");
  fallback("xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
  // The parts below are .xml but no worksheets, so each needs an entry to override the default
  // above. A new part of that sort needs one as well.
  override(QStringLiteral("/xl/workbook.xml"),
           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  override(QStringLiteral("/xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
  override(QStringLiteral("/xl/sharedStrings.xml"),
           "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
  return endDocument(xml, bytes);
}

void writeRelationship(QXmlStreamWriter& xml, const QString& id, const QString& type, const QString& target) {
  xml.writeEmptyElement(QStringLiteral("Relationship"));
  xml.writeAttribute(QStringLiteral("Id"), id);
  xml.writeAttribute(QStringLiteral("Type"), type);
  xml.writeAttribute(QStringLiteral("Target"), target);
}

QByteArray packageRelsXml() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  startDocument(xml, QStringLiteral("Relationships"), kPackageRelNs);
  writeRelationship(xml, QStringLiteral("rId1"), kRelTypeBase + QStringLiteral("officeDocument"),
                    QStringLiteral("xl/workbook.xml"));
  return endDocument(xml, bytes);
}

QByteArray workbookXml(const QStringList& names) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  startDocument(xml, QStringLiteral("workbook"), kMainNs);
  // Declares the prefix on the root, so that the id attributes below are written as r:id and not
  // with a prefix the stream writer makes up.
  xml.writeNamespace(kOfficeRelNs, QStringLiteral("r"));
  xml.writeStartElement(QStringLiteral("sheets"));
  for (qsizetype i = 0; i < names.size(); ++i) {
    xml.writeEmptyElement(QStringLiteral("sheet"));
    xml.writeAttribute(QStringLiteral("name"), names[i]);
    xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
    // The id has to match the one workbookRelsXml gives the same sheet: both count from 1 in the
    // order of the sheets.
    xml.writeAttribute(kOfficeRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
  }
  return endDocument(xml, bytes);
}

// Sheets come first, so that their ids equal their numbers. Two sheets take rId1 and rId2, the
// styles rId3 and the shared strings rId4. The sheet paths must match the part names SheetWriter
// builds, and targets are relative to the xl folder.
QByteArray workbookRelsXml(qsizetype sheetCount) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  startDocument(xml, QStringLiteral("Relationships"), kPackageRelNs);
  for (qsizetype i = 1; i <= sheetCount; ++i) {
    writeRelationship(xml, QStringLiteral("rId%1").arg(i), kRelTypeBase + QStringLiteral("worksheet"),
                      QStringLiteral("worksheets/sheet%1.xml").arg(i));
  }
  writeRelationship(xml, QStringLiteral("rId%1").arg(sheetCount + 1), kRelTypeBase + QStringLiteral("styles"),
                    QStringLiteral("styles.xml"));
  writeRelationship(xml, QStringLiteral("rId%1").arg(sheetCount + 2), kRelTypeBase + QStringLiteral("sharedStrings"),
                    QStringLiteral("sharedStrings.xml"));
  return endDocument(xml, bytes);
}

// Plain text (0), bold centred wrapped header (1), number with two decimals
// (2), whole number (3).
QByteArray stylesXml() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  startDocument(xml, QStringLiteral("styleSheet"), kMainNs);
  // Attributes go to the element started last, so this must be called before anything else is
  // written into it.
  const auto attributes = [&](std::initializer_list<std::pair<const char*, const char*>> pairs) {
    for (const auto& [name, value] : pairs) xml.writeAttribute(QString::fromLatin1(name), QString::fromLatin1(value));
  };
  const auto valued = [&](const char* element, const char* value) {
    xml.writeEmptyElement(QString::fromLatin1(element));
    attributes({{"val", value}});
  };
  // Leaves the element open for its entries, so each call needs a writeEndElement of its own. The
  // count is given by hand and must be changed along with the entries.
  const auto counted = [&](const char* element, const char* count) {
    xml.writeStartElement(QString::fromLatin1(element));
    attributes({{"count", count}});
  };

  // The sections from here on follow the order the style sheet schema sets. The format shows at
  // least two and at most four decimals, so 0.0675 appears in full; the last cell style refers to
  // it by its id, 164.
  counted("numFmts", "1");
  xml.writeEmptyElement(QStringLiteral("numFmt"));
  attributes({{"numFmtId", "164"}, {"formatCode", "0.00##"}});
  xml.writeEndElement();

  // Font 0 is the plain one and font 1 the bold one; the cell formats refer to them by position.
  counted("fonts", "2");
  xml.writeStartElement(QStringLiteral("font"));
  valued("sz", "11");
  valued("name", "Calibri");
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("font"));
  xml.writeEmptyElement(QStringLiteral("b"));
  valued("sz", "11");
  valued("name", "Calibri");
  xml.writeEndElement();
  xml.writeEndElement();

  // Spreadsheet programs reserve the first two fills for these patterns, so both are present
  // although the cell formats use only fill 0.
  counted("fills", "2");
  for (const char* pattern : {"none", "gray125"}) {
    xml.writeStartElement(QStringLiteral("fill"));
    xml.writeEmptyElement(QStringLiteral("patternFill"));
    attributes({{"patternType", pattern}});
    xml.writeEndElement();
  }
  xml.writeEndElement();

  counted("borders", "1");
  xml.writeStartElement(QStringLiteral("border"));
  for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
    xml.writeEmptyElement(QString::fromLatin1(side));
  xml.writeEndElement();
  xml.writeEndElement();

  // The base format that the xfId of each cell format and of the Normal style points to.
  counted("cellStyleXfs", "1");
  xml.writeEmptyElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
  xml.writeEndElement();

  // The position in this list is the style number a cell carries: text, header, two decimals,
  // whole number, fine number. A new style goes at the end, with a matching constant at the top
  // and a higher count.
  counted("cellXfs", "5");
  xml.writeEmptyElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}, {"xfId", "0"}});
  xml.writeStartElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "0"},
              {"fontId", "1"},
              {"fillId", "0"},
              {"borderId", "0"},
              {"xfId", "0"},
              {"applyFont", "1"},
              {"applyAlignment", "1"}});
  xml.writeEmptyElement(QStringLiteral("alignment"));
  attributes({{"horizontal", "center"}, {"vertical", "center"}, {"wrapText", "1"}});
  xml.writeEndElement();
  xml.writeEmptyElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "2"},
              {"fontId", "0"},
              {"fillId", "0"},
              {"borderId", "0"},
              {"xfId", "0"},
              {"applyNumberFormat", "1"}});
  xml.writeEmptyElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "1"},
              {"fontId", "0"},
              {"fillId", "0"},
              {"borderId", "0"},
              {"xfId", "0"},
              {"applyNumberFormat", "1"}});
  xml.writeEmptyElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "164"},
              {"fontId", "0"},
              {"fillId", "0"},
              {"borderId", "0"},
              {"xfId", "0"},
              {"applyNumberFormat", "1"}});
  xml.writeEndElement();

  counted("cellStyles", "1");
  xml.writeEmptyElement(QStringLiteral("cellStyle"));
  attributes({{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
  xml.writeEndElement();

  return endDocument(xml, bytes);
}

}  // namespace

// Members are destroyed in reverse order, so the sheet, which refers to both zip and strings, goes
// before them. Keep it declared after the two.
class XlsxWriter::State {
 public:
  State(QIODevice& device, qsizetype sharedTextBudget) : zip(device), strings(sharedTextBudget) {}

  ZipWriter zip;
  SharedStrings strings;
  // The names as callers asked for them; names holds what the sheets are really called. Each new
  // name is worked out from the requested ones.
  QStringList requestedNames;
  QStringList names;
  std::unique_ptr<SheetWriter> sheet;
  bool failed = false;
  bool finished = false;
};

namespace {

// Runs one step of the writer; after a failure the writer refuses the rest.
template <typename Step>
void guarded(bool& failed, Step&& step) {
  if (failed) throw XlsxWriteError("The workbook was not written: an earlier step failed");
  try {
    step();
  } catch (...) {
    failed = true;
    throw;
  }
}

}  // namespace

XlsxWriter::XlsxWriter(QIODevice& device, qsizetype sharedTextBudget)
    : state_(std::make_unique<State>(device, sharedTextBudget)) {
  // Output to the device starts here, before any sheet is known. The content types lead the
  // archive.
  guarded(state_->failed, [&] {
    writeSmallPart(state_->zip, QStringLiteral("[Content_Types].xml"), contentTypesXml());
    writeSmallPart(state_->zip, QStringLiteral("_rels/.rels"), packageRelsXml());
    writeSmallPart(state_->zip, QStringLiteral("xl/styles.xml"), stylesXml());
  });
}

// Defined here because State is complete only in this file. It does not call finish(): without
// that call the workbook and shared-string parts are not written.
XlsxWriter::~XlsxWriter() = default;

void XlsxWriter::beginSheet(const XlsxSheet& sheet) {
  State& state = *state_;
  guarded(state.failed, [&] {
    if (state.finished) throw std::logic_error("XlsxWriter: the workbook is finished");
    QStringList requested = state.requestedNames;
    requested.append(sheet.name);
    // The whole list is resolved and the last name taken, so that the new name is chosen with the
    // earlier requests in view.
    const QString name = xlsxSheetNames(requested).constLast();
    checkLayout(name, sheet);
    // The running sheet is ended before the next SheetWriter opens its part, so only one worksheet
    // part is open at a time.
    if (state.sheet) state.sheet->finish();
    state.sheet.reset();
    state.requestedNames = requested;
    state.names.append(name);
    // The name was appended just above, so names.size() is the new sheet's number, counted from 1.
    // It ends up in the part's file name.
    state.sheet =
        std::make_unique<SheetWriter>(state.zip, static_cast<int>(state.names.size()), sheet, name, state.strings);
    // Rows that came with the sheet are written at once; later addRow calls continue below them.
    for (const QVariantList& row : sheet.rows) state.sheet->addRow(row);
  });
}

void XlsxWriter::addRow(const QVariantList& row) {
  State& state = *state_;
  guarded(state.failed, [&] {
    // Also covers a finished workbook, since finish() drops the sheet.
    if (!state.sheet) throw std::logic_error("XlsxWriter: addRow without a sheet");
    state.sheet->addRow(row);
  });
}

void XlsxWriter::finish() {
  State& state = *state_;
  guarded(state.failed, [&] {
    // A second call does nothing, unless a failure came before it, in which case guarded throws.
    if (state.finished) return;
    if (!state.sheet) throw XlsxWriteError("A workbook needs at least one sheet");
    state.sheet->finish();
    state.sheet.reset();
    // The parts from here on need the final string table and the final list of names, so they can
    // only follow the last sheet.
    writeSharedStrings(state.zip, state.strings);
    writeSmallPart(state.zip, QStringLiteral("xl/workbook.xml"), workbookXml(state.names));
    writeSmallPart(state.zip, QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelsXml(state.names.size()));
    state.zip.finish();
    state.finished = true;
  });
}

// Lets a builder that writes to a sink fill one in memory and returns its sheet. Building no sheet
// or several is a mistake in the calling code, hence logic_error.
XlsxSheet heldSheet(const std::function<void(XlsxSheetSink&)>& write) {
  XlsxSheets held;
  write(held);
  if (held.sheets.size() != 1) throw std::logic_error("heldSheet: the builder made no single sheet");
  return held.sheets.constFirst();
}

void writeXlsx(QIODevice& device, const QList<XlsxSheet>& sheets) {
  if (sheets.isEmpty()) throw XlsxWriteError("A workbook needs at least one sheet");
  QStringList requestedNames;
  for (const XlsxSheet& sheet : sheets) requestedNames.append(sheet.name);
  // These names serve the messages of the checks below; beginSheet works out its own as the sheets
  // are written.
  const QStringList names = xlsxSheetNames(requestedNames);
  // The whole table first, so that nothing is written of a table that fails.
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    checkLayout(names[i], sheets[i]);
    for (qsizetype r = 0; r < sheets[i].rows.size(); ++r) checkRow(names[i], r, sheets[i].rows[r]);
  }
  // Building the writer already sends parts to the device, so it must stay below the checks.
  XlsxWriter writer(device);
  for (const XlsxSheet& sheet : sheets) writer.beginSheet(sheet);
  writer.finish();
}

// Builds the workbook in memory. If writeXlsx throws, the exception passes through and no partial
// bytes are returned.
QByteArray buildXlsx(const QList<XlsxSheet>& sheets) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  writeXlsx(buffer, sheets);
  buffer.close();
  return bytes;
}

}  // namespace vt
