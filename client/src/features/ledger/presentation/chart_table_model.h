#pragma once

#include <QAbstractTableModel>

namespace vt {

// The chart of accounts in its order: a header row reads code, " · " and
// name in one cell (the view spans it over the row); any other row shows the
// code indented, the name and a lock on locked accounts.
class ChartTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { codeColumn, nameColumn, lockColumn, columnCount_ };

  explicit ChartTableModel(QObject* parent = nullptr);

  bool isHeader(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace vt
