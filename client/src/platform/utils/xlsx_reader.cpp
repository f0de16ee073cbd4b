#include <QDir>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <exception>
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

// A part inflated as the XML reader asks for it, within the read's limits.
// A limit reached or a stop requested ends the data early and is kept as
// the failure to report in place of the XML reader's error.
class PartDevice : public QIODevice {
 public:
  struct Budget {
    const XlsxReadLimits& limits;
    XlsxReadProgress* progress;
    qint64 inflated = 0;
  };

  PartDevice(const QString& path, std::unique_ptr<ZipEntryReader> entry, Budget& budget)
      : path_(path), entry_(std::move(entry)), budget_(budget) {
    if (entry_->declaredSize() && *entry_->declaredSize() > static_cast<quint64>(budget_.limits.partBytes))
      throw tooLarge();
    open(QIODevice::ReadOnly);
  }

  bool isSequential() const override { return true; }
  const std::exception_ptr& failure() const { return failure_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (failure_) return -1;
    try {
      if (budget_.progress && budget_.progress->stop.load(std::memory_order_relaxed)) throw XlsxReadStopped();
      const qint64 got = entry_->read(data, std::min<qint64>(maxSize, kChunk));
      partBytes_ += got;
      budget_.inflated += got;
      if (partBytes_ > budget_.limits.partBytes) throw tooLarge();
      if (budget_.inflated > budget_.limits.inflatedBytes)
        throw XlsxLimitError(XlsxLimitError::Limit::inflatedBytes, budget_.limits.inflatedBytes);
      const auto* first = static_cast<const char*>(std::memchr(data, '<', static_cast<size_t>(got)));
      if (!first) {
        run_ += got;
      } else {
        // The run before the first "<" ends there; the chunk's tail starts
        // the next one.
        if (run_ + (first - data) > budget_.limits.textRun)
          throw XlsxLimitError(XlsxLimitError::Limit::textRun, budget_.limits.textRun);
        qint64 last = got - 1;
        while (data[last] != '<') --last;
        run_ = got - last - 1;
      }
      if (run_ > budget_.limits.textRun) throw XlsxLimitError(XlsxLimitError::Limit::textRun, budget_.limits.textRun);
      if (budget_.progress) budget_.progress->inflated.store(budget_.inflated, std::memory_order_relaxed);
      return got;
    } catch (...) {
      failure_ = std::current_exception();
      return -1;
    }
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qint64 kChunk = 1 << 16;

  XlsxLimitError tooLarge() const {
    return XlsxLimitError(XlsxLimitError::Limit::partBytes, budget_.limits.partBytes, path_);
  }

  QString path_;
  std::unique_ptr<ZipEntryReader> entry_;
  Budget& budget_;
  qint64 partBytes_ = 0;
  // Bytes since the last "<": runs inside one chunk are shorter than the
  // chunk, so checking the runs that cross chunks bounds every token.
  qint64 run_ = 0;
  std::exception_ptr failure_;
};

class PartReader {
 public:
  // Reads the part from `device`, or, without one, empty text, which the
  // XML reader refuses; the first element must be one of `roots`.
  PartReader(const QString& path, PartDevice* device, const QStringList& namespaces, const QStringList& roots)
      : path_(path), device_(device), namespaces_(namespaces) {
    if (device_) xml_.setDevice(device_);
    if (!nextStart() || !roots.contains(xml_.name()) || !namespaces_.contains(xml_.namespaceUri())) {
      if (device_ && device_->failure()) std::rethrow_exception(device_->failure());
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
    if (device_ && device_->failure()) std::rethrow_exception(device_->failure());
    if (xml_.hasError()) fail(QStringLiteral("%1: %2").arg(path_, xml_.errorString()));
  }

  QString path_;
  PartDevice* device_;
  QXmlStreamReader xml_;
  QStringList namespaces_;
};

// The text a read may still keep besides the shared strings (textBytes).
class TextBudget {
 public:
  explicit TextBudget(qint64 bound) : left_(bound), bound_(bound) {}
  // Throws unless `bytes` more would still fit.
  void mustFit(qint64 bytes) const {
    if (bytes > left_) throw XlsxLimitError(XlsxLimitError::Limit::textBytes, bound_);
  }
  void take(qint64 bytes) {
    left_ -= bytes;
    if (left_ < 0) throw XlsxLimitError(XlsxLimitError::Limit::textBytes, bound_);
  }
  // What a kept name costs beyond its text: its strings and entry.
  static constexpr qint64 kEntryBytes = 160;
  void takeEntry(std::initializer_list<QStringView> texts) {
    qint64 bytes = kEntryBytes;
    for (const QStringView text : texts) bytes += text.size() * qint64(sizeof(QChar));
    take(bytes);
  }

 private:
  qint64 left_;
  qint64 bound_;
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
// rich-text runs become one text; phonetic runs (rPh) are left out. A text
// of more than `maxBytes` (UTF-16) fails with `limit`.
QString richText(PartReader& xml, qint64 maxBytes, XlsxLimitError::Limit limit, qint64 bound) {
  QString joined;
  int depth = 0;
  while (xml.nextStartWithin(depth)) {
    if (xml.is(u"rPh")) {
      xml.skipElement(depth);
    } else if (xml.is(u"t")) {
      joined += xml.elementText(depth);
      if (joined.size() * qint64(sizeof(QChar)) > maxBytes) throw XlsxLimitError(limit, bound);
    }
  }
  return decodeEscapes(joined);
}

struct Relationship {
  QString type;
  std::optional<QString> target;
};

// A part's relationships: the first relationship of each id.
QHash<QString, Relationship> relationships(const QString& path, PartDevice* device, TextBudget& budget) {
  QHash<QString, Relationship> found;
  PartReader xml(path, device, kRelationshipNamespaces, {QStringLiteral("Relationships")});
  while (xml.nextStart()) {
    if (!xml.is(u"Relationship")) continue;
    const QString id = xml.attribute(u"Id").value_or(QString());
    if (found.contains(id)) continue;
    Relationship relationship{xml.attribute(u"Type").value_or(QString()), xml.attribute(u"Target")};
    budget.takeEntry({id, relationship.type, relationship.target.value_or(QString())});
    found.insert(id, std::move(relationship));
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

QList<SheetEntry> workbookSheets(const QString& path, PartDevice* device, TextBudget& budget) {
  QList<SheetEntry> sheets;
  PartReader xml(path, device, kSheetNamespaces, {QStringLiteral("workbook")});
  while (xml.nextStart()) {
    if (!xml.is(u"sheet")) continue;
    const std::optional<QString> id = xml.idAttribute();
    if (!id) fail(QStringLiteral("A sheet of the workbook has no relationship id"));
    sheets.append({xml.attribute(u"name").value_or(QString()), *id});
    budget.takeEntry({sheets.constLast().name, *id});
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

// How a number format shows its number: as a percentage or not, and with
// how many decimals when it fixes them (none for General, dates, times,
// fractions, scientific and text formats).
struct NumberShape {
  bool percent = false;
  std::optional<int> decimals;
};

// The shape of a format code of the workbook's own, read from its first
// section (positive numbers) outside quoted text, escapes, bracketed parts
// ("[Red]", "[$-41C]") and the character after "_" or "*" (a space the
// width of it, a fill); a "%" anywhere outside those shows a percentage.
NumberShape shapeOf(QStringView code) {
  NumberShape shape;
  bool digits = false;
  bool fixed = true;
  bool firstSection = true;
  std::optional<int> decimals;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u'"') {
      const qsizetype end = code.indexOf(u'"', i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'[') {
      const qsizetype end = code.indexOf(u']', i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'%') {
      shape.percent = true;
    } else if (c == u';') {
      firstSection = false;
    } else if (firstSection) {
      if (c == u'0' || c == u'#' || c == u'?') {
        digits = true;
        if (decimals) ++*decimals;
      } else if (c == u'.') {
        if (!decimals) decimals = 0;
      } else if (c.isLetter() || c == u'/' || c == u'@') {
        fixed = false;  // General, a date or time, scientific, a fraction, text
      }
    }
  }
  if (fixed && digits) shape.decimals = decimals.value_or(0);
  return shape;
}

// The shape of a built-in format by its id: the number formats whose codes
// a workbook need not write.
NumberShape builtInShape(qint64 id) {
  switch (id) {
    case 1:
    case 3:
    case 37:
    case 38:
    case 41:
    case 42:
      return {.percent = false, .decimals = 0};
    case 2:
    case 4:
    case 39:
    case 40:
    case 43:
    case 44:
      return {.percent = false, .decimals = 2};
    case 9:
      return {.percent = true, .decimals = 0};
    case 10:
      return {.percent = true, .decimals = 2};
    default:
      return {};
  }
}

// A point before exactly three digits, which the imports' text rule may take
// for a thousands separator ("2.125").
bool endsInThreeDecimals(QStringView number) {
  const qsizetype point = number.lastIndexOf(u'.');
  if (point < 0 || number.size() - point - 1 != 3) return false;
  for (qsizetype i = 0; i < number.size(); ++i)
    if (i != point && !number[i].isDigit() && !(i == 0 && (number[i] == u'-' || number[i] == u'+'))) return false;
  return true;
}

// The most decimals any imported field keeps (a price's).
constexpr int kKeptDecimals = 4;

// Whether `value` is a whole number of 1/10^`decimals`, up to the noise of
// its binary form.
bool fitsDecimals(double value, int decimals) {
  const double scaled = value * std::pow(10.0, decimals);
  return std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, std::abs(scaled));
}

// A number cell's stored value as an import reads it: a percentage as the
// spreadsheet shows it ("8%" for 0.08, to 15 significant digits as it holds
// them); a value with more decimals than its format shows, when that is
// four at most, as shown ("1.10" for 1.1016949152542375 under "0.00"); any
// other as stored, under General too, for the field to read or round to
// what it keeps. Three decimals get a fourth zero so that they read as
// decimals ("2.1250"). A value that is no number stays as it is.
QString shownNumber(const QString& raw, const NumberShape& shape) {
  bool isNumber = false;
  const double value = raw.toDouble(&isNumber);
  if (!isNumber || !std::isfinite(value)) return raw;
  QString text = raw;
  if (shape.percent) {
    text = QString::number(value * 100, 'g', 15);
  } else if (shape.decimals && *shape.decimals <= kKeptDecimals && !fitsDecimals(value, *shape.decimals)) {
    text = QString::number(value, 'f', *shape.decimals);
  }
  if (endsInThreeDecimals(text)) text.append(u'0');
  if (shape.percent) text.append(u'%');
  return text;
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
  // `shownValues`: number cells read as readXlsxValues gives them, with the
  // styles they need.
  WorkbookReader(const QByteArray& bytes, const XlsxReadLimits& limits, XlsxReadProgress* progress,
                 bool shownValues)
      : shownValues_(shownValues),
        archive_(bytes),
        limits_(limits),
        budget_{.limits = limits_, .progress = progress},
        cellsLeft_(std::min(limits.cells, limits.partBytes / qint64(sizeof(QString)))) {
    if (progress) progress->expected.store(std::min(archive_.declaredTotal(), limits.inflatedBytes));
  }

  QList<XlsxValueSheet> read() {
    const QString workbookPath = workbookPart();
    const std::unique_ptr<PartDevice> workbook = part(workbookPath);
    if (!workbook) fail(QStringLiteral("Not an xlsx file"));
    const QList<SheetEntry> entries = workbookSheets(workbookPath, workbook.get(), text_);
    const QString folder = folderOf(workbookPath);
    const QString relsPath =
        folder + QStringLiteral("_rels/") + workbookPath.mid(folder.size()) + QStringLiteral(".rels");
    const auto rels = relationships(relsPath, part(relsPath).get(), text_);

    const QString stringsPath =
        resolve(folder, targetOfType(rels, u"sharedStrings").value_or(QStringLiteral("sharedStrings.xml")));
    if (const auto shared = part(stringsPath)) readSharedStrings(stringsPath, shared.get());
    if (shownValues_) {
      const QString stylesPath =
          resolve(folder, targetOfType(rels, u"styles").value_or(QStringLiteral("styles.xml")));
      if (const auto styles = part(stylesPath)) readNumberShapes(stylesPath, styles.get());
    }

    QList<XlsxValueSheet> sheets;
    QHash<QString, qsizetype> readBefore;
    for (const SheetEntry& sheet : entries) {
      const auto found = rels.constFind(sheet.relationshipId);
      if (found == rels.constEnd() || !found->target) {
        fail(QStringLiteral("The sheet \"%1\" has no part in the workbook").arg(sheet.name));
      }
      const QString path = resolve(folder, *found->target);
      if (const auto before = readBefore.constFind(path); before != readBefore.constEnd()) {
        sheets.append(sheets.at(*before));
        continue;
      }
      readBefore.insert(path, sheets.size());
      sheets.append(sheetRows(path, part(path).get()));
    }
    return sheets;
  }

 private:
  // The workbook part the package names, "xl/workbook.xml" if it names none.
  QString workbookPart() {
    const QString packageRels = QStringLiteral("_rels/.rels");
    if (const auto device = part(packageRels)) {
      if (const auto target = targetOfType(relationships(packageRels, device.get(), text_), u"officeDocument"))
        return resolve(QString(), *target);
    }
    return QStringLiteral("xl/workbook.xml");
  }

  // A part to parse as it inflates; nothing for an absent part.
  std::unique_ptr<PartDevice> part(const QString& path) {
    std::unique_ptr<ZipEntryReader> entry = archive_.open(path);
    if (!entry) return nullptr;
    return std::make_unique<PartDevice>(path, std::move(entry), budget_);
  }

  void readSharedStrings(const QString& path, PartDevice* device) {
    PartReader xml(path, device, kSheetNamespaces, {QStringLiteral("sst")});
    qint64 bytesLeft = limits_.sharedStringBytes;
    while (xml.nextStart()) {
      if (!xml.is(u"si")) continue;
      if (strings_.size() >= limits_.sharedStrings)
        throw XlsxLimitError(XlsxLimitError::Limit::sharedStrings, limits_.sharedStrings);
      // Trimmed here, once, so that every cell showing it shares this copy.
      strings_.append(
          richText(xml, bytesLeft, XlsxLimitError::Limit::sharedStringBytes, limits_.sharedStringBytes).trimmed());
      bytesLeft -= strings_.constLast().size() * qint64(sizeof(QChar));
    }
  }

  // How each style (index of a cell format) shows a number, by its number
  // format: a built-in one by its id, or one of the workbook's own by its
  // code. What they keep counts as text.
  void readNumberShapes(const QString& path, PartDevice* device) {
    PartReader xml(path, device, kSheetNamespaces, {QStringLiteral("styleSheet")});
    QHash<qint64, NumberShape> ownFormats;
    while (xml.nextStart()) {
      int depth = 0;
      if (xml.is(u"numFmts")) {
        while (xml.nextStartWithin(depth)) {
          if (depth != 1 || !xml.is(u"numFmt")) continue;
          const qint64 id = xml.attribute(u"numFmtId").value_or(QString()).toLongLong();
          text_.takeEntry({});
          ownFormats.insert(id, shapeOf(xml.attribute(u"formatCode").value_or(QString())));
        }
      } else if (xml.is(u"cellXfs")) {
        numberShapes_.clear();
        while (xml.nextStartWithin(depth)) {
          if (depth != 1 || !xml.is(u"xf")) continue;
          text_.take(qint64(sizeof(NumberShape)));
          const qint64 id = xml.attribute(u"numFmtId").value_or(QString()).toLongLong();
          numberShapes_.append(ownFormats.value(id, builtInShape(id)));
        }
      }
    }
  }

  XlsxValueSheet sheetRows(const QString& path, PartDevice* device) {
    XlsxValueSheet sheet;
    XlsxRows& rows = sheet.rows;
    int rowNumber = 0;
    PartReader xml(path, device, kSheetNamespaces,
                   {QStringLiteral("worksheet"), QStringLiteral("chartsheet"), QStringLiteral("dialogsheet"),
                    QStringLiteral("macrosheet")});
    while (xml.nextStart()) {
      if (!xml.is(u"sheetData")) continue;
      int depth = 0;
      while (xml.nextStartWithin(depth)) {
        if (depth != 1 || !xml.is(u"row")) continue;
        // A row is numbered by its reference, else it follows the one before.
        bool numbered = false;
        const qint64 reference = xml.attribute(u"r").value_or(QString()).toLongLong(&numbered);
        rowNumber = numbered && reference >= 1 && reference <= kXlsxMaxRows ? static_cast<int>(reference)
                                                                           : rowNumber + 1;
        std::map<qint64, QString> cells;
        if (!readRowCells(xml, depth, cells)) continue;
        if (++rowsRead_ > limits_.rows) throw XlsxLimitError(XlsxLimitError::Limit::rows, limits_.rows);
        QStringList row;
        if (!cells.empty()) {
          const qint64 width = cells.rbegin()->first;
          cellsLeft_ -= width;
          if (cellsLeft_ < 0) throw XlsxLimitError(XlsxLimitError::Limit::cells, limits_.cells);
          row.resize(static_cast<qsizetype>(width));
          for (auto& [column, cellText] : cells) row[static_cast<qsizetype>(column - 1)] = std::move(cellText);
        }
        rows.append(row);
        sheet.rowNumbers.append(rowNumber);
      }
    }
    return sheet;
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
      const qsizetype style = shownValues_ ? xml.attribute(u"s").value_or(QString()).toLongLong() : 0;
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
          inlineText += richText(xml, limits_.textRun, XlsxLimitError::Limit::textRun, limits_.textRun);
          --cellDepth;
          text_.mustFit(inlineText.size() * qint64(sizeof(QChar)));
        }
      }
      --rowDepth;  // the cell's end element closed it
      if (type == u"s") {
        cells.insert_or_assign(column, sharedString(strings_, raw));
        continue;
      }
      QString text;
      if (type == u"inlineStr") {
        text = std::move(inlineText).trimmed();
      } else if (type == u"b") {
        text = raw == u"1" ? QStringLiteral("true") : QStringLiteral("false");
      } else {
        text = decodeEscapes(raw).trimmed();
        if (shownValues_ && (type.isEmpty() || type == u"n"))
          text = shownNumber(text, style >= 0 && style < numberShapes_.size() ? numberShapes_[style] : NumberShape{});
      }
      text_.take(text.size() * qint64(sizeof(QChar)));
      cells.insert_or_assign(column, std::move(text));
    }
    --depth;  // the row's end element closed it
    return hasCells;
  }

  bool shownValues_;
  ZipArchiveReader archive_;
  const XlsxReadLimits& limits_;
  PartDevice::Budget budget_;
  // Cells the result may still hold, empty ones included: a few bytes of
  // XML can stand for a row thousands of cells wide.
  qint64 cellsLeft_;
  TextBudget text_{limits_.textBytes};
  qint64 rowsRead_ = 0;
  QStringList strings_;
  // For each cell format, how it shows a number.
  QList<NumberShape> numberShapes_;
};

QString limitText(XlsxLimitError::Limit limit, qint64 bound, const QString& part) {
  const qint64 mib = bound >> 20;
  switch (limit) {
    case XlsxLimitError::Limit::partBytes:
      return QStringLiteral("%1 is larger than %2 bytes uncompressed").arg(part).arg(bound);
    case XlsxLimitError::Limit::inflatedBytes:
      return QStringLiteral("The file unpacks to more than %1 MB").arg(mib);
    case XlsxLimitError::Limit::rows:
      return QStringLiteral("The file has more than %1 rows").arg(bound);
    case XlsxLimitError::Limit::cells:
      return QStringLiteral("The file has more than %1 cells").arg(bound);
    case XlsxLimitError::Limit::sharedStrings:
      return QStringLiteral("The file has more than %1 shared texts").arg(bound);
    case XlsxLimitError::Limit::sharedStringBytes:
      return QStringLiteral("The file's shared texts take more than %1 MB").arg(mib);
    case XlsxLimitError::Limit::textBytes:
      return QStringLiteral("The file holds more than %1 MB of text").arg(mib);
    case XlsxLimitError::Limit::textRun:
      return QStringLiteral("The file holds a text or tag longer than %1 MB").arg(mib);
    case XlsxLimitError::Limit::fileBytes:
      return QStringLiteral("The file is larger than %1 MB").arg(mib);
  }
  return {};
}

}  // namespace

XlsxLimitError::XlsxLimitError(Limit limit, qint64 bound, const QString& part)
    : XlsxFormatError(limitText(limit, bound, part).toStdString()), limit_(limit), bound_(bound), part_(part) {}

QList<XlsxRows> readXlsxSheets(const QByteArray& bytes, const XlsxReadLimits& limits, XlsxReadProgress* progress) {
  QList<XlsxRows> sheets;
  for (XlsxValueSheet& sheet : WorkbookReader(bytes, limits, progress, false).read())
    sheets.append(std::move(sheet.rows));
  return sheets;
}

QList<XlsxValueSheet> readXlsxValues(const QByteArray& bytes, const XlsxReadLimits& limits,
                                     XlsxReadProgress* progress) {
  return WorkbookReader(bytes, limits, progress, true).read();
}

QList<XlsxRows> readXlsxSheets(const QByteArray& bytes, qint64 maxPartSize) {
  XlsxReadLimits limits;
  limits.partBytes = maxPartSize;
  return readXlsxSheets(bytes, limits);
}

std::optional<QDate> xlsxSerialDate(const QString& text) {
  bool isNumber = false;
  const double serial = text.toDouble(&isNumber);
  if (!isNumber || !(serial >= 20000 && serial <= 80000)) return std::nullopt;
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

}  // namespace vt
