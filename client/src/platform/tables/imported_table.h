#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vt {

// A table read from a user's spreadsheet or CSV file: the first non-blank row
// as headers (trimmed), every later non-blank row as read (CSV cells
// untrimmed, XLSX cells trimmed by the workbook reader). Rows may differ in
// length.
struct ImportedTable {
  QStringList headers;
  QList<QStringList> rows;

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

  // The table split at rows that repeat a company header ("NUI", "Nr.
  // fiskal", ...); the first block keeps this table's headers.
  QList<ImportedTable> blocks() const;

  bool operator==(const ImportedTable&) const = default;
};

// The rows of a CSV text: UTF-8 (malformed bytes become U+FFFD, a leading
// byte-order mark is dropped); the separator is ";" when the first line holds
// one, else a tab when it holds one, else ",". Quoted parts may hold
// separators, line breaks and doubled quotes. Cells are not trimmed; a blank
// line is a row of one empty cell.
QList<QStringList> readCsvRows(const QByteArray& bytes);

// The table of a file's bytes: a workbook when the lower-cased name ends
// with ".xlsx" (its sheet `sheet`, the first unless chosen; a sheet it does
// not have gives the empty table), CSV text otherwise. Blank rows are left
// out. Throws XlsxFormatError for a workbook that cannot be read.
ImportedTable readTable(const QByteArray& bytes, const QString& name, int sheet = 0);

}  // namespace vt
