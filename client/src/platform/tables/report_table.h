#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/tables/csv_writer.h"
#include "platform/utils/xlsx.h"

namespace vt {

// How a report column shows and aligns its values.
enum class ColumnKind { text, number, money, date };

struct ReportColumn {
  QString label;
  ColumnKind kind = ColumnKind::text;
  // In character units; unset gives 13 for number and money, 24 otherwise.
  std::optional<double> width;

  double widthOrDefault() const;
  bool isNumeric() const { return kind == ColumnKind::number || kind == ColumnKind::money; }
  bool operator==(const ReportColumn&) const = default;
};

// A report's rows made one at a time, each handed to `row` in order and
// not needed once it returns: an export of rows too many to hold twice.
using ReportRowWalk = std::function<void(const std::function<void(const QVariantList& row)>& row)>;

// The one shape of reports, journals, logs and lists: shown by ReportGrid,
// downloaded as CSV or XLSX. A cell is a null QVariant (absent), a text, an
// integer, a double or a QDate.
struct ReportTable {
  QString title;
  // A second heading line (company, period); empty when there is none.
  QString subtitle;
  QList<ReportColumn> columns;
  QList<QVariantList> rows;
  std::optional<QVariantList> totals;

  // UTF-8 with a byte-order mark, ";" between cells, CR LF between lines:
  // the labels, the rows, the totals. Doubles with two decimals and a
  // decimal comma, dates as dd.MM.yyyy. In a text, every line (the first
  // and each after a line break in the cell) that a spreadsheet program
  // would run as a formula gets a leading apostrophe; numbers stay as they
  // are. A cell holding ";", a quote, a carriage return or a line feed is
  // quoted.
  QByteArray toCsv() const;
  // The same text written to `device` as the rows are read (CsvWriter).
  void writeCsv(QIODevice& device) const;
  // The worksheet "Raporti": title, subtitle (when any), an empty row and the
  // labels in the header style, then the rows and totals; dates as text,
  // numbers as numbers.
  XlsxSheet toSheet() const;
  // The worksheet of toSheet written to `device` as its rows are read,
  // without a copy of the table nor the file in memory; throws
  // XlsxWriteError, after which the device holds no valid workbook.
  void writeXlsx(QIODevice& device) const;
  QByteArray toXlsx() const;

  // The same files of a report whose rows `walk` makes as they are written:
  // this table gives the title, subtitle, labels and totals, its own rows
  // are not read.
  void writeCsv(QIODevice& device, const ReportRowWalk& walk) const;
  void writeXlsx(QIODevice& device, const ReportRowWalk& walk) const;

  // The walk over this table's own rows.
  ReportRowWalk walkRows() const;
};

// The kinds of downloaded files, each with an extension of the same name.
enum class DownloadKind { xlsx, csv, pdf };

QString extensionOf(DownloadKind kind);
QString mimeTypeOf(DownloadKind kind);

}  // namespace vt
