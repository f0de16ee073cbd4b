/*
 * Turns a report's title, columns, rows and optional totals into CSV or a spreadsheet. Both
 * writers take the data rows from a walk, a function that hands them over one at a time, so rows
 * can be written without first being gathered in `rows`; the overloads without a walk pass one
 * over the table's own rows. Labels go first and totals last, and finish() closes the output.
 */
#include "platform/tables/report_table.h"

#include <QBuffer>
#include <QDate>

namespace vt {

double ReportColumn::widthOrDefault() const {
  if (width) return *width;
  return isNumeric() ? 13 : 24;
}

QByteArray ReportTable::toCsv() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  writeCsv(buffer);
  return bytes;
}

void ReportTable::writeCsv(QIODevice& device) const { writeCsv(device, walkRows()); }

// Only the data rows come from `walk`; labels and totals are still this table's, so totals must
// already be set to match what the walk delivers.
void ReportTable::writeCsv(QIODevice& device, const ReportRowWalk& walk) const {
  CsvWriter csv(device);
  QVariantList labels;
  labels.reserve(columns.size());
  for (const ReportColumn& column : columns) labels.append(column.label);
  csv.addRow(labels);
  walk([&csv](const QVariantList& row) { csv.addRow(row); });
  if (totals) csv.addRow(*totals);
  csv.finish();
}

ReportRowWalk ReportTable::walkRows() const {
  // The init-capture holds its own copy of the rows, so the walk stays valid after the table
  // changes or is gone.
  return [rows = rows](const std::function<void(const QVariantList&)>& row) {
    for (const QVariantList& cells : rows) row(cells);
  };
}

namespace {

QString dateText(const QDate& date) { return csvCellText(date); }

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
  // Counts the rows appended above: title, blank row and labels make 3, a subtitle makes 4. Adding
  // or dropping a head row must change this too.
  sheet.headerRows = table.subtitle.isEmpty() ? 3 : 4;
  for (qsizetype i = 0; i < table.columns.size(); ++i)
    sheet.colWidths.insert(static_cast<int>(i) + 1, table.columns[i].widthOrDefault());
  return sheet;
}

QVariantList sheetRow(const QVariantList& row) {
  // Works on a copy, since walked rows are const; dates become the same text the CSV cell helper
  // gives.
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

void ReportTable::writeXlsx(QIODevice& device) const { writeXlsx(device, walkRows()); }

void ReportTable::writeXlsx(QIODevice& device, const ReportRowWalk& walk) const {
  XlsxWriter writer(device);
  // The sheet passed here has head rows only; data rows follow through addRow, in the order
  // toSheet builds them.
  writer.beginSheet(headOf(*this));
  walk([&writer](const QVariantList& row) { writer.addRow(sheetRow(row)); });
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
