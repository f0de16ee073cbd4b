#include <QDir>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {

namespace {

// Elements are matched by local name in their namespace, whatever prefix a
// file binds it to; parts without namespaces are read too.
const QStringList kSheetNamespaces{QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"),
                                   QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main"), QString()};
const QStringList kRelationshipNamespaces{
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"), QString()};

[[noreturn]] void fail(const QString& message) { throw XlsxFormatError(message.toStdString()); }

class PartReader {
 public:
  // Reads the part's text; the first element must be one of `roots`.
  PartReader(const QString& path, const QString& text, const QStringList& namespaces, const QStringList& roots)
      : path_(path), xml_(text), namespaces_(namespaces) {
    if (!nextStart() || !roots.contains(xml_.name()) || !namespaces_.contains(xml_.namespaceUri())) {
      fail(QStringLiteral("%1 is not a %2 part").arg(path, roots.first()));
    }
  }

  // The next start element anywhere below; false at the end of the document.
  bool nextStart() {
    while (!xml_.atEnd()) {
      if (xml_.readNext() == QXmlStreamReader::StartElement) return true;
    }
    checkError();
    return false;
  }
  // The next start element among the current element's descendants, keeping
  // count of depth below it; false once that element ends.
  bool nextStartWithin(int& depth) {
    while (!xml_.atEnd()) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          ++depth;
          return true;
        case QXmlStreamReader::EndElement:
          if (--depth < 0) return false;
          break;
        default:
          break;
      }
    }
    checkError();
    return false;
  }
  // The text content of the current element; the reader moves to its end.
  QString elementText(int& depth) {
    const QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
    --depth;
    checkError();
    return text;
  }
  void skipElement(int& depth) {
    xml_.skipCurrentElement();
    --depth;
    checkError();
  }
  bool is(QStringView localName) const { return xml_.name() == localName && namespaces_.contains(xml_.namespaceUri()); }
  // An attribute without a namespace, as the format's own attributes are.
  std::optional<QString> attribute(QStringView name) const {
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      if (attribute.name() == name && attribute.namespaceUri().isEmpty()) return attribute.value().toString();
    }
    return std::nullopt;
  }
  // The first attribute whose local name is "id", whatever its namespace.
  std::optional<QString> idAttribute() const {
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      if (attribute.name() == u"id") return attribute.value().toString();
    }
    return std::nullopt;
  }
  const QString& path() const { return path_; }

 private:
  void checkError() const {
    if (xml_.hasError()) fail(QStringLiteral("%1: %2").arg(path_, xml_.errorString()));
  }

  QString path_;
  QXmlStreamReader xml_;
  QStringList namespaces_;
};

// Text with every _xHHHH_ replaced by the UTF-16 unit it stands for, as
// workbooks encode carriage returns, control characters and, as _x005F_, an
// underscore that would otherwise start such a sequence.
QString decodeEscapes(const QString& text) {
  qsizetype at = text.indexOf(u"_x");
  if (at < 0) return text;
  QString decoded;
  decoded.reserve(text.size());
  qsizetype done = 0;
  for (; at >= 0; at = text.indexOf(u"_x", at)) {
    uint code = 0;
    bool isEscape = at + 7 <= text.size() && text[at + 6] == u'_';
    for (qsizetype k = at + 2; isEscape && k < at + 6; ++k) {
      const char16_t c = text[k].unicode();
      const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                        : c >= u'A' && c <= u'F' ? c - u'A' + 10
                        : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                 : -1;
      isEscape = digit >= 0;
      code = code * 16 + static_cast<uint>(digit);
    }
    if (!isEscape) {
      ++at;
      continue;
    }
    decoded.append(QStringView(text).mid(done, at - done));
    decoded.append(QChar(static_cast<char16_t>(code)));
    at += 7;
    done = at;
  }
  decoded.append(QStringView(text).mid(done));
  return decoded;
}

// The text of the current si or is element: its t texts joined, so that
// rich-text runs become one text; phonetic runs (rPh) are left out.
QString richText(PartReader& xml) {
  QString joined;
  int depth = 0;
  while (xml.nextStartWithin(depth)) {
    if (xml.is(u"rPh")) {
      xml.skipElement(depth);
    } else if (xml.is(u"t")) {
      joined += xml.elementText(depth);
    }
  }
  return decodeEscapes(joined);
}

struct Relationship {
  QString type;
  std::optional<QString> target;
};

// A part's relationships: the first relationship of each id.
QHash<QString, Relationship> relationships(const QString& path, const QString& text) {
  QHash<QString, Relationship> found;
  PartReader xml(path, text, kRelationshipNamespaces, {QStringLiteral("Relationships")});
  while (xml.nextStart()) {
    if (!xml.is(u"Relationship")) continue;
    const QString id = xml.attribute(u"Id").value_or(QString());
    if (!found.contains(id)) found.insert(id, {xml.attribute(u"Type").value_or(QString()), xml.attribute(u"Target")});
  }
  return found;
}

// The archive path of a relationship's target, relative to the folder of
// the part whose relationship it is ("" for the package itself).
QString resolve(const QString& folder, const QString& target) {
  const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
  return QDir::cleanPath(decoded.startsWith(u'/') ? decoded.mid(1) : folder + decoded);
}

QString folderOf(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

// A relationship of the given type (its last path segment), such as the
// package's workbook or the workbook's shared strings.
std::optional<QString> targetOfType(const QHash<QString, Relationship>& relationships, QStringView type) {
  for (const Relationship& relationship : relationships) {
    const QStringView kind = QStringView(relationship.type).mid(relationship.type.lastIndexOf(u'/') + 1);
    if (relationship.target && kind == type && relationship.type.contains(u"/relationships/"))
      return relationship.target;
  }
  return std::nullopt;
}

struct SheetEntry {
  QString name;
  QString relationshipId;
};

QList<SheetEntry> workbookSheets(const QString& path, const QString& text) {
  QList<SheetEntry> sheets;
  PartReader xml(path, text, kSheetNamespaces, {QStringLiteral("workbook")});
  while (xml.nextStart()) {
    if (!xml.is(u"sheet")) continue;
    const std::optional<QString> id = xml.idAttribute();
    if (!id) fail(QStringLiteral("A sheet of the workbook has no relationship id"));
    sheets.append({xml.attribute(u"name").value_or(QString()), *id});
  }
  return sheets;
}

// 1-based column of a cell reference such as "AB12".
qint64 referenceColumn(const QString& path, QStringView reference) {
  qint64 column = 0;
  qsizetype i = 0;
  for (; i < reference.size() && i < 4 && reference[i].isLetter() && reference[i].unicode() < 0x80; ++i)
    column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
  const bool digitsFollow = i < reference.size() && std::all_of(reference.begin() + i, reference.end(),
                                                                [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (i == 0 || !digitsFollow) fail(QStringLiteral("%1: bad cell reference \"%2\"").arg(path, reference));
  return column;
}

QString sharedString(const QStringList& strings, const QString& raw) {
  bool isNumber = false;
  const qint64 index = raw.trimmed().toLongLong(&isNumber);
  if (!isNumber) fail(QStringLiteral("Shared string index is not a number: %1").arg(raw));
  if (index < 0 || index >= strings.size()) fail(QStringLiteral("Shared string index out of range: %1").arg(raw));
  return strings[index];
}

class WorkbookReader {
 public:
  WorkbookReader(const QByteArray& bytes, qint64 maxPartSize)
      : archive_(bytes), maxPartSize_(maxPartSize), cellBudget_(maxPartSize / qint64(sizeof(QString))) {}

  QList<XlsxRows> read() {
    const QString workbookPath = workbookPart();
    const std::optional<QByteArray> workbook = archive_.read(workbookPath, maxPartSize_);
    if (!workbook) fail(QStringLiteral("Not an xlsx file"));
    const QString folder = folderOf(workbookPath);
    const QString relsPath =
        folder + QStringLiteral("_rels/") + workbookPath.mid(folder.size()) + QStringLiteral(".rels");
    const auto rels = relationships(relsPath, text(relsPath));

    const QString stringsPath =
        resolve(folder, targetOfType(rels, u"sharedStrings").value_or(QStringLiteral("sharedStrings.xml")));
    if (const auto shared = archive_.read(stringsPath, maxPartSize_)) readSharedStrings(stringsPath, *shared);

    QList<XlsxRows> sheets;
    for (const SheetEntry& sheet : workbookSheets(workbookPath, QString::fromUtf8(*workbook))) {
      const auto found = rels.constFind(sheet.relationshipId);
      if (found == rels.constEnd() || !found->target) {
        fail(QStringLiteral("The sheet \"%1\" has no part in the workbook").arg(sheet.name));
      }
      const QString path = resolve(folder, *found->target);
      sheets.append(sheetRows(path, text(path)));
    }
    return sheets;
  }

 private:
  // The workbook part the package names, "xl/workbook.xml" if it names none.
  QString workbookPart() {
    const QString packageRels = QStringLiteral("_rels/.rels");
    if (const auto bytes = archive_.read(packageRels, maxPartSize_)) {
      if (const auto target = targetOfType(relationships(packageRels, QString::fromUtf8(*bytes)), u"officeDocument"))
        return resolve(QString(), *target);
    }
    return QStringLiteral("xl/workbook.xml");
  }

  // A part's text, malformed UTF-8 replaced; an absent part reads as empty
  // text, which the XML parser then refuses.
  QString text(const QString& path) const {
    const std::optional<QByteArray> bytes = archive_.read(path, maxPartSize_);
    return bytes ? QString::fromUtf8(*bytes) : QString();
  }

  void readSharedStrings(const QString& path, const QByteArray& bytes) {
    PartReader xml(path, QString::fromUtf8(bytes), kSheetNamespaces, {QStringLiteral("sst")});
    while (xml.nextStart()) {
      if (xml.is(u"si")) strings_.append(richText(xml));
    }
  }

  XlsxRows sheetRows(const QString& path, const QString& text) {
    XlsxRows rows;
    PartReader xml(path, text, kSheetNamespaces,
                   {QStringLiteral("worksheet"), QStringLiteral("chartsheet"), QStringLiteral("dialogsheet"),
                    QStringLiteral("macrosheet")});
    while (xml.nextStart()) {
      if (!xml.is(u"sheetData")) continue;
      int depth = 0;
      while (xml.nextStartWithin(depth)) {
        if (depth != 1 || !xml.is(u"row")) continue;
        std::map<qint64, QString> cells;
        if (!readRowCells(xml, depth, cells)) continue;
        QStringList row;
        if (!cells.empty()) {
          const qint64 width = cells.rbegin()->first;
          cellBudget_ -= width;
          if (cellBudget_ < 0) fail(QStringLiteral("%1: too many cells to read").arg(path));
          row.resize(static_cast<qsizetype>(width));
          for (auto& [column, cellText] : cells) row[static_cast<qsizetype>(column - 1)] = std::move(cellText);
        }
        rows.append(row);
      }
    }
    return rows;
  }

  // The direct child c elements of the current row element, keyed by
  // column; a cell without a reference follows the one before it. False
  // for a row without cells.
  bool readRowCells(PartReader& xml, int& depth, std::map<qint64, QString>& cells) {
    bool hasCells = false;
    qint64 column = 0;
    int rowDepth = 0;
    while (xml.nextStartWithin(rowDepth)) {
      if (rowDepth != 1 || !xml.is(u"c")) continue;
      hasCells = true;
      const std::optional<QString> reference = xml.attribute(u"r");
      column = reference ? referenceColumn(xml.path(), *reference) : column + 1;
      if (column > kXlsxMaxColumns) fail(QStringLiteral("%1: a cell lies beyond column XFD").arg(xml.path()));
      const QString type = xml.attribute(u"t").value_or(QString());
      QString raw;
      bool hasValue = false;
      QString inlineText;
      int cellDepth = 0;
      while (xml.nextStartWithin(cellDepth)) {
        if (cellDepth != 1) continue;
        if (!hasValue && xml.is(u"v")) {
          raw = xml.elementText(cellDepth);
          hasValue = true;
        } else if (xml.is(u"is")) {
          inlineText += richText(xml);
          --cellDepth;
        }
      }
      --rowDepth;  // the cell's end element closed it
      QString text;
      if (type == u"s") {
        text = sharedString(strings_, raw);
      } else if (type == u"inlineStr") {
        text = inlineText;
      } else if (type == u"b") {
        text = raw == u"1" ? QStringLiteral("true") : QStringLiteral("false");
      } else {
        text = decodeEscapes(raw);
      }
      cells.insert_or_assign(column, text.trimmed());
    }
    --depth;  // the row's end element closed it
    return hasCells;
  }

  ZipArchiveReader archive_;
  qint64 maxPartSize_;
  // Cells the result may still hold, empty ones included: a few bytes of
  // XML can stand for a row thousands of cells wide.
  qint64 cellBudget_;
  QStringList strings_;
};

}  // namespace

QList<XlsxRows> readXlsxSheets(const QByteArray& bytes, qint64 maxPartSize) {
  return WorkbookReader(bytes, maxPartSize).read();
}

std::optional<QDate> xlsxSerialDate(const QString& text) {
  bool isNumber = false;
  const double serial = text.toDouble(&isNumber);
  if (!isNumber || !(serial >= 20000 && serial <= 80000)) return std::nullopt;
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

}  // namespace vt
