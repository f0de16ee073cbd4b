#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vt {

// A cell an import could not read as what its column holds.
struct UnreadableCell {
  // 1-based among the table's rows, the header being row 1.
  int row = 0;
  // The column's header as the file has it.
  QString header;
  QString text;

  bool operator==(const UnreadableCell&) const = default;
};

// A number as users write it in their spreadsheets: "€" and white space
// ignored; when the last "." comes before the last "," (or there is only a
// comma) points group thousands and the comma is the decimal sign, otherwise
// commas group thousands. A single point is always a decimal point, so
// "1.250" reads 1.25 (unlike a typed amount). Nothing for text that is not a
// number.
std::optional<double> parseImportedNumber(const QString& text);

// A money amount under the same rules, refused unless it is a whole number
// of cents: "1.234" may be a thousand and more or a little over one, so it
// gives nothing.
std::optional<double> parseImportedAmount(const QString& text);

// A date as users write it: d.M.yyyy or d/M/yy (a two-digit year in this
// century), an ISO date or date-time (its calendar day as written), or a
// spreadsheet serial number from 20000 to 80000. A day or month out of range
// ("31.02.2024", month 13) gives nothing, as does a date-time whose time is
// no time of day ("2024-02-29T25:00:00").
std::optional<QDate> parseImportedDate(const QString& text);

}  // namespace vt
