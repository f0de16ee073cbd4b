#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QIODevice;

namespace vt {

// What a workbook can hold; larger tables are refused, never cut.
inline constexpr qsizetype kXlsxMaxRows = 1048576;
inline constexpr qsizetype kXlsxMaxColumns = 16384;
inline constexpr qsizetype kXlsxMaxCellText = 32767;

// One worksheet to be written. A cell value is a null QVariant (no cell), a
// text, an integer, a floating-point number, or any other value, which is
// written as its text form. Numbers are stored with their full value;
// outside the header rows a floating-point number is shown with two
// decimals, or with its three or four when it has them (a price such as
// 0.0675), so that what a sheet shows reads back as the value, and an
// integer as a whole number (row numbers, counts).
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

// A table or layout a workbook cannot hold (too many rows or columns, a text
// too long for a cell, a bad column width or merged range, no sheet at all),
// or a device that refuses the bytes. The message names the sheet and cell.
class XlsxWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a workbook's sheets go while their rows are made: XlsxWriter
// streams them to a device, XlsxSheets keeps them. A builder that writes
// into a sink serves a download, which holds no table, and a caller that
// needs the sheets alike.
class XlsxSheetSink {
 public:
  virtual ~XlsxSheetSink() = default;
  // Starts the next sheet with the layout of `sheet` and the rows it holds.
  virtual void beginSheet(const XlsxSheet& sheet) = 0;
  // The next row of the current sheet.
  virtual void addRow(const QVariantList& row) = 0;
};

// The sheets as a list, each with its rows.
class XlsxSheets : public XlsxSheetSink {
 public:
  void beginSheet(const XlsxSheet& sheet) override { sheets.append(sheet); }
  void addRow(const QVariantList& row) override { sheets.last().rows.append(row); }

  QList<XlsxSheet> sheets;
};

// The one sheet `write` makes, held: a builder's sheet for a caller that
// needs it whole.
XlsxSheet heldSheet(const std::function<void(XlsxSheetSink&)>& write);

// Writes a workbook to a device while its rows are produced, so that neither
// the table nor the file is held in memory: each part goes into the archive
// once, deflated as it is written.
//
//   XlsxWriter writer(file);
//   writer.beginSheet({"Shitjet", {{"Nr", "Shuma"}}, 1, {}, {{2, 14.0}}});
//   for (...) writer.addRow({nr, amount});
//   writer.finish();
//
// Texts go into the workbook's shared-string table until it holds
// `sharedTextBudget` bytes or so; later new texts are written in their cells,
// which keeps memory flat however many distinct texts a table has. Every
// call throws XlsxWriteError on input a workbook cannot hold; after an error
// the writer is of no further use and the device holds no valid workbook.
class XlsxWriter : public XlsxSheetSink {
 public:
  static constexpr qsizetype kDefaultSharedTextBudget = 4 << 20;

  explicit XlsxWriter(QIODevice& device, qsizetype sharedTextBudget = kDefaultSharedTextBudget);
  ~XlsxWriter() override;
  XlsxWriter(const XlsxWriter&) = delete;
  XlsxWriter& operator=(const XlsxWriter&) = delete;

  // Ends the sheet before, if any, and starts the next one with the name,
  // header rows, merged ranges and column widths of `sheet`, then writes
  // the rows it already holds. Names are made valid as buildXlsx describes.
  void beginSheet(const XlsxSheet& sheet) override;
  // The next row of the current sheet.
  void addRow(const QVariantList& row) override;
  // Ends the last sheet and writes the rest of the workbook.
  void finish();

 private:
  class State;
  std::unique_ptr<State> state_;
};

// Writes an XLSX workbook holding the sheets in tab order to `device`
// through XlsxWriter, so that the file is never held in memory. Sheet names
// are made valid: characters a workbook cannot hold are dropped or replaced,
// an apostrophe at either end replaced, names cut to 31 characters and kept
// unique, "History" (reserved) treated as taken. The whole table is checked
// before anything is written; throws XlsxWriteError.
void writeXlsx(QIODevice& device, const QList<XlsxSheet>& sheets);
// The same workbook's bytes, for what must be held (a test, an upload).
QByteArray buildXlsx(const QList<XlsxSheet>& sheets);

// Every failure to read a workbook: not a ZIP archive, no workbook part ("Not
// an xlsx file"), broken XML, a bad shared-string index or cell reference.
class XlsxFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Cell texts (trimmed) of one sheet, row by row from column A.
using XlsxRows = QList<QStringList>;

// The most bytes one part of a workbook may inflate to when read.
inline constexpr qint64 kXlsxMaxPartSize = qint64(1) << 30;

// What reading one workbook may take, so that a small hostile file cannot
// exhaust memory or hold the reader for long: parts are inflated and parsed
// as they stream, and these bound what is kept or spent on the way.
struct XlsxReadLimits {
  // Bytes of one part, and of all parts together, once inflated.
  qint64 partBytes = kXlsxMaxPartSize;
  qint64 inflatedBytes = qint64(256) << 20;
  // Rows and cells of all sheets read (empty cells left of a cell count).
  qint64 rows = 200'000;
  qint64 cells = 2'000'000;
  // Entries of the shared-string table and their text in UTF-16 bytes.
  qint64 sharedStrings = 1'000'000;
  qint64 sharedStringBytes = qint64(64) << 20;
  // Text kept besides the shared texts, in UTF-16 bytes: the cells' (a
  // shared text is held once, however many cells show it), and the sheets'
  // and relationships' names, each of those counting 160 bytes more.
  qint64 textBytes = qint64(128) << 20;
  // Bytes of a part between two markup characters: the longest text or tag
  // the XML reader is asked to hold at once.
  qint64 textRun = qint64(4) << 20;
};

// A read that went beyond one of its XlsxReadLimits; the message names the
// limit ("The file has more than 200000 rows"), and for one part too large
// the part ("xl/worksheets/sheet1.xml is larger than 4096 bytes
// uncompressed").
class XlsxLimitError : public XlsxFormatError {
 public:
  enum class Limit {
    partBytes,
    inflatedBytes,
    rows,
    cells,
    sharedStrings,
    sharedStringBytes,
    textBytes,
    textRun,
    // A CSV file's own size (readTable).
    fileBytes,
  };
  XlsxLimitError(Limit limit, qint64 bound, const QString& part = {});

  Limit limit() const { return limit_; }
  // The bound in its own unit: rows, cells, entries, or bytes.
  qint64 bound() const { return bound_; }
  // The part that went beyond partBytes; empty for the other limits.
  const QString& part() const { return part_; }

 private:
  Limit limit_;
  qint64 bound_;
  QString part_;
};

// A read stopped through XlsxReadProgress::stop.
class XlsxReadStopped : public std::runtime_error {
 public:
  XlsxReadStopped() : std::runtime_error("The reading was stopped") {}
};

// A read in progress as another thread sees it: bytes inflated so far
// against the total the archive declares, and a request to stop, which the
// reader honours within one chunk of input.
struct XlsxReadProgress {
  std::atomic<qint64> inflated{0};
  std::atomic<qint64> expected{0};
  std::atomic<bool> stop{false};
};

// Every sheet of the workbook, in workbook order, as rows of cell texts.
// Rows without cells are left out; number formats are not applied, so
// numbers and dates read as stored. A part that several sheets name is read
// once. Throws XlsxFormatError (XlsxLimitError beyond a limit, naming the
// part when it inflates to more than `partBytes`), or XlsxReadStopped.
QList<XlsxRows> readXlsxSheets(const QByteArray& bytes, const XlsxReadLimits& limits = {},
                               XlsxReadProgress* progress = nullptr);
// The same with the default limits but for the bytes of one part.
QList<XlsxRows> readXlsxSheets(const QByteArray& bytes, qint64 maxPartSize);

// A sheet as an import reads it: its rows and the number each has in the
// sheet.
struct XlsxValueSheet {
  XlsxRows rows;
  // 1-based, as a spreadsheet numbers its rows: a row's own reference, else
  // one more than the row before.
  QList<int> rowNumbers;
};

// Every sheet as readXlsxSheets reads it, but for an import: each row keeps
// its number, and a number cell reads as its value as its number format
// means it, which the imports' number rule then reads as that value (a cell
// holds a number, never a text whose point may group thousands): a cell
// formatted as a percentage as the spreadsheet shows it, "8%" for 0.08; a
// value with more decimals than its format shows, when that is four at
// most, as shown: "1.10" for 1.1016949152542375 under "0.00"; any other as
// stored, under a format that fixes no decimals (General) too, for the
// imported field to read or round to what it keeps; a value with exactly
// three decimals with a fourth zero, "2.1250" for 2.125. Text cells read as
// they are.
QList<XlsxValueSheet> readXlsxValues(const QByteArray& bytes, const XlsxReadLimits& limits = {},
                                     XlsxReadProgress* progress = nullptr);

// The date a spreadsheet serial number from 20000 to 80000 stands for (days
// after 30 December 1899, time of day dropped); nothing for any other text.
std::optional<QDate> xlsxSerialDate(const QString& text);

}  // namespace vt
