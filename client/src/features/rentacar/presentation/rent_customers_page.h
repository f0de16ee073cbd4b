#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <memory>

#include "features/rentacar/domain/rent_customers.h"
#include "platform/data/row_list.h"
#include "platform/state/watcher.h"

class QLineEdit;
class QListView;

namespace vt {

class DeskGate;
class EmptyState;

// The renters a customers page shows: all rows, built once per change of
// the lists, and the positions the search lets through.
class RentCustomersModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // The rows with the list of rentals they point into.
  void setRows(QList<RentCustomer> rows, RowList<VehicleRental> rentals);
  void setSearch(const QString& search);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const RentCustomer& customerAt(int row) const { return rows_[shown_[row]]; }
  qsizetype total() const { return rows_.size(); }

 private:
  QList<RentCustomer> rows_;
  RowList<VehicleRental> rentals_;
  QList<int> shown_;
  QString search_;
};

// The customers tab: the register's customers and the renters named only
// on rentals, with what they paid, newest pickup first, and one search.
class RentCustomersPage : public QWidget {
  Q_OBJECT

 public:
  explicit RentCustomersPage(ProviderContainer& container, QWidget* parent = nullptr);
  ~RentCustomersPage() override;

  RentCustomersModel& model() { return model_; }

 private:
  void refresh();

  Watcher watcher_;
  RentCustomersModel model_;
  class Row;
  std::unique_ptr<Row> row_;
  DeskGate* gate_ = nullptr;
  EmptyState* empty_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListView* list_ = nullptr;
};

}  // namespace vt
