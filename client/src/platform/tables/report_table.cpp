#include "platform/tables/report_table.h"

#include <QBuffer>
#include <QDate>
#include <algorithm>

namespace vt {
namespace {

const QString kSeparator = QStringLiteral(";");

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

QString dateText(const QDate& date) {
  return QStringLiteral("%1.%2.%3")
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.year());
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
QString protectedText(const QString& text) {
  QString out;
  out.reserve(text.size() + 1);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool lineStart = i == 0 || text[i - 1] == u'\n' || (text[i - 1] == u'\r' && text[i] != u'\n');
    if (lineStart && isFormulaStart(text[i])) out.append(QLatin1Char('\''));
    out.append(text[i]);
  }
  return out;
}

QString quoted(QString text) {
  static const QString special = QStringLiteral(";\"\n\r");
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); })) return text;
  text.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

void appendLine(QString& out, const QVariantList& cells, bool first) {
  if (!first) out.append(QLatin1String("\r\n"));
  for (qsizetype i = 0; i < cells.size(); ++i) {
    if (i > 0) out.append(kSeparator);
    out.append(quoted(csvCellText(cells[i])));
  }
}

}  // namespace

double ReportColumn::widthOrDefault() const {
  if (width) return *width;
  return isNumeric() ? 13 : 24;
}

QString csvCellText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return dateText(value.toDate());
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
    return QString::number(value.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
  const QString text = value.toString();
  if (isNumber(value)) return text;
  return protectedText(text);
}

QByteArray ReportTable::toCsv() const {
  QString text;
  QVariantList labels;
  labels.reserve(columns.size());
  for (const ReportColumn& column : columns) labels.append(column.label);
  appendLine(text, labels, true);
  for (const QVariantList& row : rows) appendLine(text, row, false);
  if (totals) appendLine(text, *totals, false);
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

namespace {

// The sheet's layout and header rows, without the table's rows.
XlsxSheet headOf(const ReportTable& table) {
  XlsxSheet sheet;
  sheet.name = QStringLiteral("Raporti");
  sheet.rows.append(QVariantList{table.title});
  if (!table.subtitle.isEmpty()) sheet.rows.append(QVariantList{table.subtitle});
  sheet.rows.append(QVariantList{});
  QVariantList labels;
  for (const ReportColumn& column : table.columns) labels.append(column.label);
  sheet.rows.append(labels);
  sheet.headerRows = table.subtitle.isEmpty() ? 3 : 4;
  for (qsizetype i = 0; i < table.columns.size(); ++i)
    sheet.colWidths.insert(static_cast<int>(i) + 1, table.columns[i].widthOrDefault());
  return sheet;
}

QVariantList sheetRow(const QVariantList& row) {
  QVariantList cells = row;
  for (QVariant& cell : cells)
    if (cell.typeId() == QMetaType::QDate) cell = dateText(cell.toDate());
  return cells;
}

}  // namespace

XlsxSheet ReportTable::toSheet() const {
  XlsxSheet sheet = headOf(*this);
  for (const QVariantList& row : rows) sheet.rows.append(sheetRow(row));
  if (totals) sheet.rows.append(*totals);
  return sheet;
}

void ReportTable::writeXlsx(QIODevice& device) const {
  XlsxWriter writer(device);
  writer.beginSheet(headOf(*this));
  for (const QVariantList& row : rows) writer.addRow(sheetRow(row));
  if (totals) writer.addRow(*totals);
  writer.finish();
}

QByteArray ReportTable::toXlsx() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  writeXlsx(buffer);
  return bytes;
}

QString extensionOf(DownloadKind kind) {
  switch (kind) {
    case DownloadKind::xlsx:
      return QStringLiteral("xlsx");
    case DownloadKind::csv:
      return QStringLiteral("csv");
    case DownloadKind::pdf:
      return QStringLiteral("pdf");
  }
  return {};
}

QString mimeTypeOf(DownloadKind kind) {
  switch (kind) {
    case DownloadKind::xlsx:
      return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    case DownloadKind::csv:
      return QStringLiteral("text/csv");
    case DownloadKind::pdf:
      return QStringLiteral("application/pdf");
  }
  return {};
}

}  // namespace vt
