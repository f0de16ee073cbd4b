#pragma once

#include <QIODevice>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace vt {

// How a CSV file lays out its text.
struct CsvStyle {
  // An apostrophe before every line of a text (the first, and each after a
  // line break inside it) that a spreadsheet program would run as a
  // formula; numbers stay as they are.
  bool defuseFormulas = true;
  // "\r\n" between lines, none after the last; else "\n" after every line.
  bool crlfBetweenLines = true;
};

// The program's one CSV writer: UTF-8 after a byte-order mark, ";" between
// cells, written to the device as the rows come, so that neither the table
// nor the file is held. A cell holding ";", a quote, a carriage return or a
// line feed is quoted, its quotes doubled. Cells are written as csvCellText
// gives them. Throws std::runtime_error when the device refuses the bytes.
class CsvWriter {
 public:
  explicit CsvWriter(QIODevice& device, CsvStyle style = {});
  ~CsvWriter();
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  void addRow(const QVariantList& cells);

  // The same row cell by cell, for rows made without a list of variants:
  // each cell after the first of a row gets its separator.
  void addCell(const QVariant& value);
  void addText(QStringView text);
  // Two decimals and a decimal comma ("12,50").
  void addAmount(double value);
  void addInteger(qint64 value);
  void addEmpty();
  void endRow();

  // Writes what the writer still holds: after the last row, before the
  // device is closed; rows added later are written by the next call.
  void finish();

 private:
  void startCell();
  void flushIfFull();

  QIODevice& device_;
  CsvStyle style_;
  QString pending_;
  bool rowStarted_ = false;
  bool firstLine_ = true;
};

// One cell's text before quoting: nothing for a null, a date as dd.MM.yyyy,
// a floating-point number with two decimals and a decimal comma, another
// number as its digits, a text defused as `defuseFormulas` says.
QString csvCellText(const QVariant& value, bool defuseFormulas = true);

}  // namespace vt
