/*
 * Turns a set of balances into table rows for the accounts that have something to show.
 * generalLedgerRows does the selection and can be used without a model; setBalances stores its
 * result between the reset signals, and data formats the stored rows when the view asks.
 */
#include "features/ledger/presentation/general_ledger_model.h"

#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/presentation/ledger_cells.h"
#include "features/ledger/presentation/ledger_table.h"
#include "platform/utils/money_format.h"

namespace vt {

std::vector<GeneralLedgerModel::Row> generalLedgerRows(const Balances& balances) {
  // Taken once for the whole loop; it decides which accounts appear, while the amount shown comes
  // from balance().
  const AccountAmounts net = balances.net();
  std::vector<GeneralLedgerModel::Row> rows;
  for (const Account& account : KosovoChart::postingAccounts()) {
    // An account whose movements cancel out, such as 50 debit and 50 credit, gets no row.
    if (net.value(account.code) == 0) continue;
    rows.push_back({account.code, account.name, balances.balance(account.code)});
  }
  return rows;
}

GeneralLedgerModel::GeneralLedgerModel(QObject* parent) : QAbstractTableModel(parent) {}

void GeneralLedgerModel::setBalances(const Balances& balances) {
  // Copies of one Balances share its entries.
  if (shown_ && &shown_->entries() == &balances.entries()) return;
  beginResetModel();
  shown_ = balances;
  // The rows must be complete before endResetModel, since views read the row count and cells again
  // from then on.
  rows_ = generalLedgerRows(balances);
  endResetModel();
}

int GeneralLedgerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GeneralLedgerModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant GeneralLedgerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == codeColumn) return row.code;
      if (index.column() == nameColumn) return row.name;
      // The two columns before this have returned, so what is left is the balance.
      return formatMoney(row.balance);
    case Qt::FontRole:
      if (index.column() == codeColumn) return ledger_cells::mono();
      if (index.column() == nameColumn) return ledger_cells::body();
      return ledger_cells::monoStrong();
    case Qt::TextAlignmentRole:
      return index.column() == balanceColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case ledger_roles::indent:
      return index.column() == codeColumn ? 8 : 0;
    default:
      return {};
  }
}

}  // namespace vt
