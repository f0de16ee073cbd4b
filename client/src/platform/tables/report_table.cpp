#include "platform/tables/report_table.h"

#include <QDate>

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

// A spreadsheet program reads a cell starting with one of these as a formula
// (or, for tab and carriage return, strips them and then may).
bool startsLikeFormula(const QString& text) {
  if (text.isEmpty()) return false;
  switch (text.front().unicode()) {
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

QString quoted(QString text) {
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
    return text;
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
  if (!isNumber(value) && startsLikeFormula(text)) return QLatin1Char('\'') + text;
  return text;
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

XlsxSheet ReportTable::toSheet() const {
  XlsxSheet sheet;
  sheet.name = QStringLiteral("Raporti");
  sheet.rows.append(QVariantList{title});
  if (!subtitle.isEmpty()) sheet.rows.append(QVariantList{subtitle});
  sheet.rows.append(QVariantList{});
  QVariantList labels;
  for (const ReportColumn& column : columns) labels.append(column.label);
  sheet.rows.append(labels);
  for (const QVariantList& row : rows) {
    QVariantList cells = row;
    for (QVariant& cell : cells)
      if (cell.typeId() == QMetaType::QDate) cell = dateText(cell.toDate());
    sheet.rows.append(std::move(cells));
  }
  if (totals) sheet.rows.append(*totals);
  sheet.headerRows = subtitle.isEmpty() ? 3 : 4;
  for (qsizetype i = 0; i < columns.size(); ++i)
    sheet.colWidths.insert(static_cast<int>(i) + 1, columns[i].widthOrDefault());
  return sheet;
}

QByteArray ReportTable::toXlsx() const { return buildXlsx({toSheet()}); }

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
