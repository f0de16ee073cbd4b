#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace vt {

// One worksheet to be written. A cell value is a null QVariant (no cell), a
// text, an integer, a floating-point number, or any other value, which is
// written as its text form.
struct XlsxSheet {
  QString name;
  QList<QVariantList> rows;
  // How many leading rows are written bold, centred and wrapped.
  int headerRows = 0;
  // Merged ranges in A1 notation, such as "A1:D1".
  QStringList merges;
  // Column widths in character units, keyed by 1-based column number.
  QMap<int, double> colWidths;

  bool operator==(const XlsxSheet&) const = default;
};

// The bytes of an XLSX workbook holding the sheets in tab order. Sheet names
// are made valid: characters a workbook cannot hold are dropped or replaced,
// names are cut to 31 characters and kept unique.
QByteArray buildXlsx(const QList<XlsxSheet>& sheets);

// Every failure to read a workbook: not a ZIP archive, no workbook part ("Not
// an xlsx file"), broken XML, a bad shared-string index or cell reference.
class XlsxFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Cell texts (trimmed) of one sheet, row by row from column A.
using XlsxRows = QList<QStringList>;

// Every sheet of the workbook, in workbook order, as rows of cell texts.
// Rows without cells are left out; number formats are not applied, so
// numbers and dates read as stored. Throws XlsxFormatError.
QList<XlsxRows> readXlsxSheets(const QByteArray& bytes);

// The date a spreadsheet serial number from 20000 to 80000 stands for (days
// after 30 December 1899, time of day dropped); nothing for any other text.
std::optional<QDate> xlsxSerialDate(const QString& text);

}  // namespace vt
