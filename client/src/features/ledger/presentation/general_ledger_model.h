#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "features/ledger/domain/balances.h"

namespace vt {

// One row per posting account of the chart, in chart order, whose all-time
// net is not 0: code, name and the balance in the account's natural sign.
// Codes outside the chart and header rows never appear.
class GeneralLedgerModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { codeColumn, nameColumn, balanceColumn, columnCount_ };

  struct Row {
    QString code;
    QString name;
    double balance = 0.0;
  };

  explicit GeneralLedgerModel(QObject* parent = nullptr);

  // The rows of these balances; the same balances again (a copy of the same
  // value) change nothing.
  void setBalances(const Balances& balances);
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  // Held, so that its index cannot be freed and another take its address.
  std::optional<Balances> shown_;
  std::vector<Row> rows_;
};

// The rows of the general ledger for these balances.
std::vector<GeneralLedgerModel::Row> generalLedgerRows(const Balances& balances);

}  // namespace vt
