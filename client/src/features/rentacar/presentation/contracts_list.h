#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QWidget>
#include <memory>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "features/rentacar/presentation/contracts_view.h"
#include "platform/async/future.h"
#include "platform/data/row_list.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedLayout;

namespace vt {

class EmptyState;
class ErrorView;
template <class T>
class FilterChips;

// The rentals a contracts list shows, one row each, drawn by its row
// painter; the rows, the list they point into and their cars are replaced
// together.
class ContractsModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void setRows(QList<const VehicleRental*> rows, RowList<VehicleRental> rentals, QHash<QString, FixedAsset> cars);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const VehicleRental& rentalAt(int row) const { return *rows_[row]; }
  // The rental's car; none when it is no longer among the assets.
  const FixedAsset* carOf(const VehicleRental& rental) const;

 private:
  QList<const VehicleRental*> rows_;
  RowList<VehicleRental> rentals_;
  QHash<QString, FixedAsset> cars_;
};

// The contracts tab of the rent-a-car page: the filter with its counts, the
// search, and a card per rental with what can be done with it (hand over,
// take back, edit, cancel after asking). Loading shows loading; a read that
// failed shows its error with a retry.
class ContractsList : public QWidget {
  Q_OBJECT

 public:
  explicit ContractsList(ProviderContainer& container, QWidget* parent = nullptr);
  ~ContractsList() override;

  ContractsModel& model() { return model_; }

  enum class Action { handover, giveBack, contract, more };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void act(Action action, const VehicleRental& rental);
  Future<void> cancel(VehicleRental rental);

  Watcher watcher_;
  ContractsModel model_;
  class Row;
  std::unique_ptr<Row> row_;
  ContractFilter filter_ = ContractFilter::live;
  QString search_;
  QLabel* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* body_ = nullptr;
  FilterChips<ContractFilter>* filters_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  QListView* list_ = nullptr;
  QLabel* noneFound_ = nullptr;
};

}  // namespace vt
