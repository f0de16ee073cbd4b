#include "platform/tables/csv_writer.h"

#include <QDate>
#include <charconv>
#include <stdexcept>

namespace vt {
namespace {

constexpr qsizetype kFlushAt = 1 << 16;

bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

// A spreadsheet program reads a line starting with one of these as a formula
// (or, for tab and carriage return, strips them and then may).
bool isFormulaStart(QChar c) {
  switch (c.unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
      return true;
    default:
      return false;
  }
}

// The text with an apostrophe before every line (the first, and each after
// a line break inside the cell) that starts like a formula.
QString defused(const QString& text) {
  QString out;
  out.reserve(text.size() + 1);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool lineStart = i == 0 || text[i - 1] == u'\n' || (text[i - 1] == u'\r' && text[i] != u'\n');
    if (lineStart && isFormulaStart(text[i])) out.append(QLatin1Char('\''));
    out.append(text[i]);
  }
  return out;
}

bool needsQuotes(QStringView text) {
  for (const QChar c : text)
    if (c == u';' || c == u'"' || c == u'\n' || c == u'\r') return true;
  return false;
}

// Two decimals with a decimal comma ("12,50").
QLatin1StringView amountText(double value, char (&digits)[64]) {
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
  for (char* c = digits; c < end; ++c) {
    if (*c == '.') *c = ',';
  }
  return QLatin1StringView(digits, end - digits);
}

}  // namespace

QString csvCellText(const QVariant& value, bool defuseFormulas) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) {
    const QDate date = value.toDate();
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
  }
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    char digits[64];
    return QString(amountText(value.toDouble(), digits));
  }
  QString text = value.toString();
  if (isNumber(value) || !defuseFormulas) return text;
  return defused(text);
}

CsvWriter::CsvWriter(QIODevice& device, CsvStyle style) : device_(device), style_(style) {
  pending_.reserve(kFlushAt + 1024);
  pending_.append(QChar(0xFEFF));
}

CsvWriter::~CsvWriter() = default;

void CsvWriter::startCell() {
  if (!rowStarted_) {
    if (style_.crlfBetweenLines && !firstLine_) pending_.append(QLatin1String("\r\n"));
    rowStarted_ = true;
    firstLine_ = false;
    return;
  }
  pending_.append(QLatin1Char(';'));
}

void CsvWriter::addText(QStringView text) {
  startCell();
  if (!needsQuotes(text)) {
    pending_.append(text);
    return;
  }
  pending_.append(QLatin1Char('"'));
  for (const QChar c : text) {
    if (c == u'"') pending_.append(QLatin1Char('"'));
    pending_.append(c);
  }
  pending_.append(QLatin1Char('"'));
}

void CsvWriter::addAmount(double value) {
  startCell();
  char digits[64];
  pending_.append(amountText(value, digits));
}

void CsvWriter::addInteger(qint64 value) {
  startCell();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  pending_.append(QLatin1StringView(digits, end - digits));
}

void CsvWriter::addEmpty() { startCell(); }

void CsvWriter::addCell(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      addEmpty();
      return;
    case QMetaType::Int:
    case QMetaType::LongLong:
      addInteger(value.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      addAmount(value.toDouble());
      return;
    case QMetaType::QString:
      if (!style_.defuseFormulas) {
        addText(*static_cast<const QString*>(value.constData()));
        return;
      }
      break;
    default:
      break;
  }
  addText(csvCellText(value, style_.defuseFormulas));
}

void CsvWriter::addRow(const QVariantList& cells) {
  for (const QVariant& cell : cells) addCell(cell);
  endRow();
}

void CsvWriter::endRow() {
  if (!rowStarted_) startCell();
  rowStarted_ = false;
  if (!style_.crlfBetweenLines) pending_.append(QLatin1Char('\n'));
  flushIfFull();
}

void CsvWriter::flushIfFull() {
  if (pending_.size() >= kFlushAt) finish();
}

void CsvWriter::finish() {
  const QByteArray bytes = pending_.toUtf8();
  pending_.clear();
  if (device_.write(bytes) != bytes.size()) throw std::runtime_error(device_.errorString().toStdString());
}

}  // namespace vt
