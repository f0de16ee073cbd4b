#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace vt {

// A data row an import left out, and why. Nothing of such a row is taken:
// an import never stores a row on its other columns.
struct LeftOutRow {
  enum class Reason {
    // A cell the row needs is blank.
    missing,
    // A cell that is not a number.
    notANumber,
    // A number with more decimals than its field keeps: an amount in
    // whole cents, a price in four decimals.
    tooManyDecimals,
    // A number whose point or comma may group thousands or mark decimals
    // ("1.500", "1,500").
    ambiguousNumber,
    // A cell that is not a date, or no day of the calendar ("31.02.2024").
    notADate,
    // An amount that may not be below zero, or must be above it.
    negative,
    notPositive,
    // A record already on file or taken by an earlier row.
    repeated,
    // A row that names a record but gives no amount in any column.
    noAmount,
    // Filled cells beyond the header's columns: the row does not line up.
    misaligned,
    // No row near the top names a column the list needs (`header`, the
    // names such a column goes by): the whole file is refused. `row` is 1,
    // the file's top, where its header was looked for.
    noColumns,
  };
  // The row's line in the file, as a spreadsheet numbers it (the header
  // usually being 1).
  int row = 0;
  Reason reason = Reason::missing;
  // The header of the column concerned, as the file has it (empty for a
  // row that does not line up).
  QString header{};
  // The cell's text (empty when it is blank or the row does not line up).
  QString text{};

  // The number cell `text` that could not be read, as notANumber, for a
  // point before three digits ambiguousNumber, or for a number its field
  // does not keep (an amount with a third decimal) tooManyDecimals.
  static LeftOutRow unreadableNumber(int row, const QString& header, const QString& text);

  bool operator==(const LeftOutRow&) const = default;
};

// What an import of records of type T read: the records in row order and
// every data row it left out.
template <class T>
using ImportedRows = std::pair<QList<T>, QList<LeftOutRow>>;

// A number as users write it in their spreadsheets: "€" and white space
// ignored, a negative in brackets or with its minus behind as banks write
// it ("(1.200,00)", "1.200,00-"); when the last "." comes before the last "," (or there is only a
// comma) points group thousands and the comma is the decimal sign; when the
// last "," comes before the last "." commas group thousands. A point with
// exactly three digits after it and no comma ("1.500"), or a comma with
// exactly three digits after it and no point ("1,500"), may be either and
// gives nothing (isAmbiguousNumber), unless nothing but zeros stands
// before it ("0.125", "0,125"). Nothing for text that is not a number.
std::optional<double> parseImportedNumber(const QString& text);

// Whether `text` is refused only because its point or comma may group
// thousands or mark decimals.
bool isAmbiguousNumber(const QString& text);

// A money amount under the same rules, refused unless it is a whole number
// of cents ("12,345" is no amount). A number of nine decimals or more is a
// computed value in full binary precision, as a program or a workbook's
// General format gives a quotient ("952.38095238095241"): it is rounded to
// cents.
std::optional<double> parseImportedAmount(const QString& text);

// A unit price under the same rules, refused unless it has four decimals at
// most, as prices may ("0,0675"); a computed value is rounded to four.
std::optional<double> parseImportedPrice(const QString& text);

// A date as users write it: d.M.yyyy or d/M/yy (a two-digit year in this
// century), an ISO date or date-time (its calendar day as written), or a
// spreadsheet serial number from 20000 to 80000. A day or month out of range
// ("31.02.2024", month 13) gives nothing, as does a date-time whose time is
// no time of day ("2024-02-29T25:00:00").
std::optional<QDate> parseImportedDate(const QString& text);

}  // namespace vt
