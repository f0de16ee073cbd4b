#include <QHash>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_names.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {

namespace {

#define VT_XLSX_MAIN_NS "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
#define VT_XLSX_XML_DECLARATION "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"

const QString kMainNs = QStringLiteral(VT_XLSX_MAIN_NS);
const QString kOfficeRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kRelTypeBase = kOfficeRelNs + QStringLiteral("/");

constexpr char kTextStyle = '0';
constexpr char kHeaderStyle = '1';
constexpr char kNumberStyle = '2';

// The workbook's one shared-string table, in order of first use.
class SharedStrings {
 public:
  quint32 indexOf(const QString& text) {
    auto found = indexes_.constFind(text);
    if (found != indexes_.constEnd()) return *found;
    const auto index = static_cast<quint32>(texts_.size());
    indexes_.insert(text, index);
    texts_.append(text);
    return index;
  }
  const QList<QString>& texts() const { return texts_; }

 private:
  QHash<QString, quint32> indexes_;
  QList<QString> texts_;
};

// Appends the text as UTF-8 with & < > " escaped. The text holds no
// character that XML forbids, so every surrogate is part of a pair.
void appendEscaped(ZipPartWriter& out, QStringView text) {
  constexpr qsizetype kChunk = 32;  // 6 bytes at most per unit ("&quot;")
  const char16_t* unit = text.utf16();
  const char16_t* const end = unit + text.size();
  while (unit < end) {
    char* const start = out.room(kChunk * 6);
    char* p = start;
    const char16_t* const chunkEnd = unit + std::min<qsizetype>(kChunk, end - unit);
    while (unit < chunkEnd) {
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
          default:
            *p++ = static_cast<char>(c);
        }
      } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
      } else if (QChar::isHighSurrogate(c) && unit < end) {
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

template <typename Number>
void appendNumber(ZipPartWriter& out, Number value) {
  char* const start = out.room(24);
  out.advance(std::to_chars(start, start + 24, value).ptr - start);
}

// The value with exactly two decimals, rounded to nearest and an exact half
// away from zero, as cents are rounded. Ties are the values with an odd
// number of eighths (0.125, 0.375, ...): those are nudged outwards by one
// unit in the last place, since the formatter rounds halves to even.
char* fixedTwoDecimals(char* out, double value) {
  const double eighths = value * 8;
  if (std::isfinite(eighths) && eighths == std::trunc(eighths) && std::fmod(eighths, 2) != 0) {
    value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
  }
  return std::to_chars(out, out + 330, value, std::chars_format::fixed, 2).ptr;
}

// A width as its shortest decimal text, a whole number keeping ".0".
QByteArray widthText(double width) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, width).ptr;
  QByteArray result(text, end - text);
  if (result.indexOf('.') < 0 && result.indexOf('e') < 0 && std::isfinite(width)) result.append(".0");
  return result;
}

enum class CellKind { none, integer, unsignedInteger, real, text };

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
  cell.textRef = nullptr;
  switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      cell.kind = CellKind::none;
      return;
    case QMetaType::QString:
      cell.kind = CellKind::text;
      cell.textRef = static_cast<const QString*>(value.constData());
      return;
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
      break;
    default:
      break;
  }
  cell.kind = CellKind::text;
  cell.text = value.toString();
  cell.textRef = &cell.text;
}

ZipPart worksheetPart(int number, const XlsxSheet& sheet, SharedStrings& strings) {
  ZipPartWriter out(QStringLiteral("xl/worksheets/sheet%1.xml").arg(number));
  out.appendLiteral(VT_XLSX_XML_DECLARATION "<worksheet xmlns=\"" VT_XLSX_MAIN_NS "\">");

  if (!sheet.colWidths.isEmpty()) {
    out.appendLiteral("<cols>");
    for (auto it = sheet.colWidths.constBegin(); it != sheet.colWidths.constEnd(); ++it) {
      out.appendLiteral("<col min=\"");
      appendNumber(out, it.key());
      out.appendLiteral("\" max=\"");
      appendNumber(out, it.key());
      out.appendLiteral("\" width=\"");
      out.append(widthText(it.value()));
      out.appendLiteral("\" customWidth=\"1\"/>");
    }
    out.appendLiteral("</cols>");
  }

  if (sheet.rows.isEmpty()) {
    out.appendLiteral("<sheetData/>");
  } else {
    out.appendLiteral("<sheetData>");
    std::vector<QByteArray> letters;
    Cell cell;
    QString cleaned;
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
      const QVariantList& row = sheet.rows[r];
      const bool header = r < sheet.headerRows;
      char rowNumber[24];
      const auto rowNumberSize = std::to_chars(rowNumber, rowNumber + sizeof rowNumber, r + 1).ptr - rowNumber;
      out.appendLiteral("<row r=\"");
      out.append(rowNumber, rowNumberSize);
      out.appendLiteral("\"");
      bool hasCells = false;
      for (qsizetype j = 0; j < row.size(); ++j) {
        classify(row[j], cell);
        if (cell.kind == CellKind::none) continue;
        quint32 stringIndex = 0;
        if (cell.kind == CellKind::text) {
          const QString* text = cell.textRef;
          if (hasXmlForbiddenChars(*text)) {
            cleaned = withoutXmlForbiddenChars(*text);
            text = &cleaned;
          }
          if (text->isEmpty()) continue;
          stringIndex = strings.indexOf(*text);
        }
        if (static_cast<size_t>(j) >= letters.size()) {
          for (auto c = static_cast<int>(letters.size()); c <= j; ++c)
            letters.push_back(xlsxColumnLetters(c + 1).toLatin1());
        }
        if (!hasCells) out.appendLiteral(">");
        hasCells = true;

        // Letters, row number, attributes and value of one cell; a fixed
        // two-decimal double takes at most 313 characters.
        char* const start = out.room(400);
        char* p = start;
        std::memcpy(p, "<c r=\"", 6);
        p += 6;
        std::memcpy(p, letters[static_cast<size_t>(j)].constData(),
                    static_cast<size_t>(letters[static_cast<size_t>(j)].size()));
        p += letters[static_cast<size_t>(j)].size();
        std::memcpy(p, rowNumber, static_cast<size_t>(rowNumberSize));
        p += rowNumberSize;
        if (cell.kind == CellKind::text) {
          std::memcpy(p, "\" t=\"s\" s=\"", 11);
          p += 11;
          *p++ = header ? kHeaderStyle : kTextStyle;
        } else {
          std::memcpy(p, "\" s=\"", 5);
          p += 5;
          *p++ = header ? kHeaderStyle : kNumberStyle;
        }
        std::memcpy(p, "\"><v>", 5);
        p += 5;
        switch (cell.kind) {
          case CellKind::text:
            p = std::to_chars(p, p + 16, stringIndex).ptr;
            break;
          case CellKind::integer:
            p = std::to_chars(p, p + 24, cell.integer).ptr;
            break;
          case CellKind::unsignedInteger:
            p = std::to_chars(p, p + 24, cell.unsignedInteger).ptr;
            break;
          case CellKind::real:
            p = fixedTwoDecimals(p, cell.real);
            break;
          case CellKind::none:
            break;
        }
        std::memcpy(p, "</v></c>", 8);
        p += 8;
        out.advance(p - start);
      }
      if (hasCells) {
        out.appendLiteral("</row>");
      } else {
        out.appendLiteral("/>");
      }
    }
    out.appendLiteral("</sheetData>");
  }

  if (!sheet.merges.isEmpty()) {
    out.appendLiteral("<mergeCells count=\"");
    appendNumber(out, sheet.merges.size());
    out.appendLiteral("\">");
    for (const QString& range : sheet.merges) {
      out.appendLiteral("<mergeCell ref=\"");
      appendEscaped(out, range);
      out.appendLiteral("\"/>");
    }
    out.appendLiteral("</mergeCells>");
  }
  out.appendLiteral("</worksheet>");
  return out.finish();
}

ZipPart sharedStringsPart(const SharedStrings& strings) {
  ZipPartWriter out(QStringLiteral("xl/sharedStrings.xml"));
  out.appendLiteral(VT_XLSX_XML_DECLARATION "<sst xmlns=\"" VT_XLSX_MAIN_NS "\" count=\"");
  appendNumber(out, strings.texts().size());
  out.appendLiteral("\" uniqueCount=\"");
  appendNumber(out, strings.texts().size());
  if (strings.texts().isEmpty()) {
    out.appendLiteral("\"/>");
    return out.finish();
  }
  out.appendLiteral("\">");
  for (const QString& text : strings.texts()) {
    out.appendLiteral("<si><t xml:space=\"preserve\">");
    appendEscaped(out, text);
    out.appendLiteral("</t></si>");
  }
  out.appendLiteral("</sst>");
  return out.finish();
}

ZipPart smallPart(const QString& name, const QByteArray& xml) {
  ZipPartWriter out(name);
  out.append(xml);
  return out.finish();
}

void startDocument(QXmlStreamWriter& xml, const QString& root, const QString& ns) {
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeStartElement(root);
  xml.writeDefaultNamespace(ns);
}

// The writer ends a document with a line break; parts hold none.
QByteArray endDocument(QXmlStreamWriter& xml, QByteArray& bytes) {
  xml.writeEndDocument();
  if (bytes.endsWith('\n')) bytes.chop(1);
  return bytes;
}

QByteArray contentTypesXml(qsizetype sheetCount) {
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
  fallback("xml", "application/xml");
  override(QStringLiteral("/xl/workbook.xml"),
           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  for (qsizetype i = 1; i <= sheetCount; ++i) {
    override(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i),
             "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
  }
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
  xml.writeNamespace(kOfficeRelNs, QStringLiteral("r"));
  xml.writeStartElement(QStringLiteral("sheets"));
  for (qsizetype i = 0; i < names.size(); ++i) {
    xml.writeEmptyElement(QStringLiteral("sheet"));
    xml.writeAttribute(QStringLiteral("name"), names[i]);
    xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
    xml.writeAttribute(kOfficeRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
  }
  return endDocument(xml, bytes);
}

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

// Plain text (0), bold centred wrapped header (1), number with two decimals (2).
QByteArray stylesXml() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  startDocument(xml, QStringLiteral("styleSheet"), kMainNs);
  const auto attributes = [&](std::initializer_list<std::pair<const char*, const char*>> pairs) {
    for (const auto& [name, value] : pairs) xml.writeAttribute(QString::fromLatin1(name), QString::fromLatin1(value));
  };
  const auto valued = [&](const char* element, const char* value) {
    xml.writeEmptyElement(QString::fromLatin1(element));
    attributes({{"val", value}});
  };
  const auto counted = [&](const char* element, const char* count) {
    xml.writeStartElement(QString::fromLatin1(element));
    attributes({{"count", count}});
  };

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

  counted("cellStyleXfs", "1");
  xml.writeEmptyElement(QStringLiteral("xf"));
  attributes({{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
  xml.writeEndElement();

  counted("cellXfs", "3");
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
  xml.writeEndElement();

  counted("cellStyles", "1");
  xml.writeEmptyElement(QStringLiteral("cellStyle"));
  attributes({{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
  xml.writeEndElement();

  return endDocument(xml, bytes);
}

}  // namespace

QByteArray buildXlsx(const QList<XlsxSheet>& sheets) {
  QStringList requestedNames;
  for (const XlsxSheet& sheet : sheets) requestedNames.append(sheet.name);
  const QStringList names = xlsxSheetNames(requestedNames);

  // Worksheets first: they fill the shared-string table.
  SharedStrings strings;
  QList<ZipPart> worksheets;
  for (qsizetype i = 0; i < sheets.size(); ++i)
    worksheets.append(worksheetPart(static_cast<int>(i + 1), sheets[i], strings));

  QList<ZipPart> parts;
  parts.append(smallPart(QStringLiteral("[Content_Types].xml"), contentTypesXml(sheets.size())));
  parts.append(smallPart(QStringLiteral("_rels/.rels"), packageRelsXml()));
  parts.append(smallPart(QStringLiteral("xl/workbook.xml"), workbookXml(names)));
  parts.append(smallPart(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelsXml(sheets.size())));
  parts.append(smallPart(QStringLiteral("xl/styles.xml"), stylesXml()));
  parts.append(sharedStringsPart(strings));
  parts.append(std::move(worksheets));
  return zipArchive(parts);
}

}  // namespace vt
