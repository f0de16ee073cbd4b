#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace vt::test {

// A cell as a spreadsheet program stores it: a text (in the shared strings)
// or a number (its value), shown through a number format: a built-in one by
// its id ("9" is 0 %, "10" 0.00 %) or a code of the workbook's own ("0.00%",
// "#,##0.000"); General when empty.
struct StoredCell {
  QVariant value;
  QString format = {};
};

// A row by its number in the sheet, with its cells from column A; a null
// value leaves its column without a cell.
struct StoredRow {
  int number = 0;
  QList<StoredCell> cells;
};

// A ZIP archive of the parts, each a name and its text, in their order.
QByteArray archiveOf(const QList<std::pair<QString, QString>>& parts);

// A one-sheet workbook written as spreadsheet programs write one: every row
// with its reference (rows not given hold no cell and are left out, as
// programs leave out empty rows), every cell with its reference and the
// style of its number format, texts shared, and the formats in the styles
// part.
QByteArray storedWorkbook(const QList<StoredRow>& rows);

}  // namespace vt::test
