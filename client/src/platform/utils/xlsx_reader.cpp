#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {

namespace {

// The widest sheet a workbook may have (column XFD). A reference beyond it
// would otherwise make a row of millions of empty cells.
constexpr qint64 kMaxColumn = 16384;

// A part's text, malformed UTF-8 replaced; an absent part reads as empty
// text, which the XML parser then refuses.
QString partText(const ZipArchiveReader& archive, const QString& path) {
  const std::optional<QByteArray> bytes = archive.read(path);
  return bytes ? QString::fromUtf8(*bytes) : QString();
}

// Names are matched as written, prefix included, so namespace processing is
// left off: an undeclared prefix is then no error either.
class PartReader {
 public:
  PartReader(const QString& path, const QString& text) : path_(path), xml_(text) { xml_.setNamespaceProcessing(false); }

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
  QStringView name() const { return xml_.qualifiedName(); }
  QStringView attribute(QStringView qualifiedName) const {
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      if (attribute.qualifiedName() == qualifiedName) return attribute.value();
    }
    return {};
  }
  bool hasAttribute(QStringView qualifiedName) const {
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      if (attribute.qualifiedName() == qualifiedName) return true;
    }
    return false;
  }
  // The first attribute whose local name is "id", whatever its prefix.
  std::optional<QString> idAttribute() const {
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      const QStringView name = attribute.qualifiedName();
      const qsizetype colon = name.lastIndexOf(u':');
      if (name.mid(colon + 1) == u"id") return attribute.value().toString();
    }
    return std::nullopt;
  }

 private:
  void checkError() const {
    if (xml_.hasError()) {
      throw XlsxFormatError(QStringLiteral("%1: %2").arg(path_, xml_.errorString()).toStdString());
    }
  }

  QString path_;
  QXmlStreamReader xml_;
};

// Workbook relationships: the target of the first relationship of each id.
QHash<QString, std::optional<QString>> relationshipTargets(const QString& text) {
  QHash<QString, std::optional<QString>> targets;
  PartReader xml(QStringLiteral("xl/_rels/workbook.xml.rels"), text);
  while (xml.nextStart()) {
    if (xml.name() != u"Relationship") continue;
    const QString id = xml.attribute(u"Id").toString();
    if (targets.contains(id)) continue;
    targets.insert(id, xml.hasAttribute(u"Target") ? std::optional(xml.attribute(u"Target").toString()) : std::nullopt);
  }
  return targets;
}

// One entry per si element: its t texts joined, so rich-text runs become one text.
QStringList sharedStrings(const QString& text) {
  QStringList strings;
  PartReader xml(QStringLiteral("xl/sharedStrings.xml"), text);
  while (xml.nextStart()) {
    if (xml.name() != u"si") continue;
    QString joined;
    int depth = 0;
    while (xml.nextStartWithin(depth)) {
      if (xml.name() == u"t") joined += xml.elementText(depth);
    }
    strings.append(joined);
  }
  return strings;
}

// The relationship id of every sheet element, in workbook order.
QStringList sheetRelationshipIds(const QString& text) {
  QStringList ids;
  PartReader xml(QStringLiteral("xl/workbook.xml"), text);
  while (xml.nextStart()) {
    if (xml.name() != u"sheet") continue;
    const std::optional<QString> id = xml.idAttribute();
    if (!id) throw XlsxFormatError("A sheet of the workbook has no relationship id");
    ids.append(*id);
  }
  return ids;
}

// 1-based column of a cell reference such as "AB12"; 0 for none.
qint64 referenceColumn(QStringView reference) {
  qint64 column = 0;
  for (const QChar c : reference) {
    if (c.isDigit()) continue;
    // Characters below "A" fold to a negative column, which is dropped; the
    // floor keeps long nonsense references from overflowing.
    column = std::max<qint64>(column * 26 + (c.unicode() - 64), -(qint64(1) << 40));
    if (column > kMaxColumn) {
      throw XlsxFormatError(QStringLiteral("Cell reference out of range: %1").arg(reference).toStdString());
    }
  }
  return column;
}

QString sharedString(const QStringList& strings, const QString& raw) {
  bool isNumber = false;
  const qint64 index = raw.trimmed().toLongLong(&isNumber);
  if (!isNumber)
    throw XlsxFormatError(QStringLiteral("Shared string index is not a number: %1").arg(raw).toStdString());
  if (index < 0 || index >= strings.size()) {
    throw XlsxFormatError(QStringLiteral("Shared string index out of range: %1").arg(raw).toStdString());
  }
  return strings[index];
}

// The direct child c elements of the current row element, keyed by column.
void readRowCells(PartReader& xml, const QStringList& strings, std::map<qint64, QString>& cells, bool& hasCells) {
  int rowDepth = 0;
  while (xml.nextStartWithin(rowDepth)) {
    if (rowDepth != 1 || xml.name() != u"c") continue;
    hasCells = true;
    const qint64 column = referenceColumn(xml.attribute(u"r"));
    const QString type = xml.attribute(u"t").toString();
    QString raw;
    bool hasValue = false;
    QString inlineText;
    int cellDepth = 0;
    while (xml.nextStartWithin(cellDepth)) {
      if (cellDepth == 1 && !hasValue && xml.name() == u"v") {
        raw = xml.elementText(cellDepth);
        hasValue = true;
      } else if (xml.name() == u"t") {
        inlineText += xml.elementText(cellDepth);
      }
    }
    --rowDepth;  // the cell's end element closed it
    QString text;
    if (type == u"s") {
      text = sharedString(strings, raw);
    } else if (type == u"inlineStr") {
      text = inlineText;
    } else if (type == u"b") {
      text = raw == u"1" ? QStringLiteral("true") : QStringLiteral("false");
    } else {
      text = raw;
    }
    if (column > 0) cells.insert_or_assign(column, text.trimmed());
  }
}

XlsxRows sheetRows(const QString& path, const QString& text, const QStringList& strings) {
  XlsxRows rows;
  PartReader xml(path, text);
  while (xml.nextStart()) {
    if (xml.name() != u"row") continue;
    std::map<qint64, QString> cells;
    bool hasCells = false;
    readRowCells(xml, strings, cells, hasCells);
    if (!hasCells) continue;
    QStringList row;
    if (!cells.empty()) {
      row.resize(static_cast<qsizetype>(cells.rbegin()->first));
      for (auto& [column, cellText] : cells) row[static_cast<qsizetype>(column - 1)] = std::move(cellText);
    }
    rows.append(row);
  }
  return rows;
}

}  // namespace

QList<XlsxRows> readXlsxSheets(const QByteArray& bytes) {
  const ZipArchiveReader archive(bytes);
  const std::optional<QByteArray> workbook = archive.read(QStringLiteral("xl/workbook.xml"));
  if (!workbook) throw XlsxFormatError("Not an xlsx file");

  const auto targets = relationshipTargets(partText(archive, QStringLiteral("xl/_rels/workbook.xml.rels")));
  QStringList strings;
  if (const auto shared = archive.read(QStringLiteral("xl/sharedStrings.xml")))
    strings = sharedStrings(QString::fromUtf8(*shared));

  QList<XlsxRows> sheets;
  for (const QString& id : sheetRelationshipIds(QString::fromUtf8(*workbook))) {
    const auto found = targets.constFind(id);
    if (found == targets.constEnd() || !found->has_value()) continue;
    const QString& target = **found;
    const QString path = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    sheets.append(sheetRows(path, partText(archive, path), strings));
  }
  return sheets;
}

std::optional<QDate> xlsxSerialDate(const QString& text) {
  bool isNumber = false;
  const double serial = text.toDouble(&isNumber);
  if (!isNumber || !(serial >= 20000 && serial <= 80000)) return std::nullopt;
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

}  // namespace vt
