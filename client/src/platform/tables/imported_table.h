#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "platform/utils/xlsx.h"

namespace vt {

// A table read from a user's spreadsheet or CSV file: the first non-blank row
// as headers (trimmed), every later non-blank row as read (CSV cells
// untrimmed, XLSX cells trimmed by the workbook reader). Rows may differ in
// length.
struct ImportedTable {
  QStringList headers;
  QList<QStringList> rows;
  // Where each row stood in the file, as a spreadsheet numbers its rows
  // (1-based, blank rows counted), for a table read from a file; empty for
  // a table made otherwise.
  QList<int> lines{};

  // The line of row `index` in the file; for a table without lines, its
  // place with the header as line 1.
  int lineOf(qsizetype index) const {
    return index < lines.size() ? lines[index] : static_cast<int>(index) + 2;
  }

  // The table without headers and rows.
  static const ImportedTable& empty();

  // The caption folding every header comparison uses: lower case, Albanian
  // and Serbian letters to plain ones ("ë" to "e", "đ" to "dj", ...), then
  // only a to z, 0 to 9 and "%" kept: "Nr. TVSH" folds to "nrtvsh".
  static QString fold(const QString& text);

  // The 0-based index of the first header (in header order) that matches
  // any alias: the folded texts are equal, the header starts with the alias,
  // or the alias starts with a header of at least 4 folded characters.
  std::optional<int> column(const QStringList& aliases) const;

  // The columns of several fields at once, one per field in field order,
  // each header going to one field only: headers equal to an alias are
  // taken first (for each field its first such header), then the looser
  // matches of `column` among the headers left, so that a lone "Çmimi" is
  // the sale price and not the purchase price too.
  QList<std::optional<int>> columns(const QList<QStringList>& fields) const;

  // The table split at rows that repeat a company header ("NUI", "Nr.
  // fiskal", ...); the first block keeps this table's headers. Rows keep
  // their lines.
  QList<ImportedTable> blocks() const;

  bool operator==(const ImportedTable&) const = default;
};

// A CSV file that cannot be read as a table: a quote opened at the start of
// a cell in `row` (1-based, counting every line of records) and never closed.
class TableReadError : public std::runtime_error {
 public:
  explicit TableReadError(int row);
  int row() const { return row_; }

 private:
  int row_;
};

// The most bytes a CSV file may have: its bytes and their text are held
// whole while its rows are read.
inline constexpr qint64 kCsvMaxBytes = qint64(64) << 20;

// The rows of a CSV text, decoded by decodeTableText. The separator, ";", a
// tab or ",", is the one under which a header row and the rows below it
// line up (each row two cells at least, none filled beyond the header's),
// whatever title lines stand above the header; among equals the header
// nearest the top wins, then ";" before a tab before ",". When no record
// fills two cells under any of them, the first record decides: ";" when it
// holds one outside quotes, else a tab when it holds one, else ",". As
// spreadsheet programs read it, a quote opens a quoted part only at a
// cell's start, blanks before it dropped; the part may hold separators,
// line breaks and doubled quotes, and what follows its closing quote up to
// the next separator joins the cell. A quote elsewhere is a character of
// the cell ('12" screen'). A cell that is an apostrophe before a formula
// start or a number (as exports protect such texts) loses the apostrophe.
// Cells are not trimmed; a blank line is a row of one empty cell. Throws
// TableReadError for a quote never closed; XlsxLimitError for a file of
// more than kCsvMaxBytes, or more rows or cells than `limits` allow;
// XlsxReadStopped once `progress` asks to stop, which it reads with the
// progress it reports (characters read of the text's) every few thousand
// characters.
QList<QStringList> readCsvRows(const QByteArray& bytes, const XlsxReadLimits& limits = {},
                               XlsxReadProgress* progress = nullptr);

// The table of a file's bytes: a workbook when the lower-cased name ends
// with ".xlsx" (its sheet `sheet`, the first unless chosen; a sheet it does
// not have gives the empty table), CSV text otherwise, whose header is the
// row readCsvRows lines the others up under, or the rows of two cells or
// more right above it (group headings); the title lines above are left
// out. Blank rows are left out; each row keeps its line (a workbook's rows
// by their own numbers in the sheet, rows without cells counted). A
// workbook's cells read as readXlsxValues gives them: numbers by their value
// and percentages as shown, texts by the text rule. Throws XlsxFormatError for a workbook that cannot be read
// (an XlsxLimitError beyond the reader's default limits, for CSV too),
// TableReadError for CSV text that cannot, and XlsxReadStopped when
// `progress` asks to stop.
ImportedTable readTable(const QByteArray& bytes, const QString& name, int sheet = 0,
                        XlsxReadProgress* progress = nullptr);

}  // namespace vt
