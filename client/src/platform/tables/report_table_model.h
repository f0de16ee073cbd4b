#pragma once

#include <QAbstractTableModel>

#include "platform/tables/report_table.h"

namespace vt {

// A cell as the grid shows it: dates through formatDate, doubles as money in
// a money column and otherwise with two decimals only when they have a
// fraction, integers and texts as they are.
QString reportCellText(const QVariant& value, ColumnKind kind);

// The rows of a ReportTable for a view (the totals row is not among them):
// shown texts, alignment by column kind, and the column's kind under
// kindRole. Cells are formatted when asked for, so a large table costs no
// more than the rows in view.
class ReportTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kindRole = Qt::UserRole + 1;

  explicit ReportTableModel(QObject* parent = nullptr);

  void setTable(ReportTable table);
  const ReportTable& table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Labels in upper case.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  ReportTable table_;
};

// Alignment of a column's cells: numbers and money right, the rest left.
Qt::Alignment alignmentOf(ColumnKind kind);

}  // namespace vt
