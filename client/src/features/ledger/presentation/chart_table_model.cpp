/*
 * Presents the fixed chart of accounts as a read-only table with one row per account, in the order
 * of KosovoChart::accounts(). The model holds no data of its own: a row number is the index into
 * the chart, and isHeader tells the view which rows to span.
 */
#include "features/ledger/presentation/chart_table_model.h"

#include <QIcon>

#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/presentation/ledger_cells.h"
#include "features/ledger/presentation/ledger_table.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"

namespace vt {

ChartTableModel::ChartTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The row is not checked, so callers must pass 0 to rowCount() - 1, as the loop that sets the
// spans does.
bool ChartTableModel::isHeader(int row) const { return KosovoChart::accounts()[static_cast<std::size_t>(row)].isHeader; }

int ChartTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(KosovoChart::accounts().size());
}

int ChartTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant ChartTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Account& account = KosovoChart::accounts()[static_cast<std::size_t>(index.row())];
  if (account.isHeader) {
    // The first cell carries the whole heading, so the other columns, covered by its span, stay
    // empty.
    if (index.column() != codeColumn) return {};
    if (role == Qt::DisplayRole) return account.code + QStringLiteral(" · ") + account.name;
    if (role == Qt::FontRole) return ledger_cells::heading();
    if (role == ledger_roles::heading) return true;
    if (role == ledger_roles::indent) return 8;
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == codeColumn) return account.code;
      if (index.column() == nameColumn) return account.name;
      return {};
    case Qt::FontRole:
      return index.column() == codeColumn ? ledger_cells::mono() : ledger_cells::body();
    case Qt::DecorationRole: {
      if (index.column() != lockColumn || !account.isLocked) return {};
      // Made at the first locked account drawn and then shared by all of them.
      static const QIcon lock = AppIcon{0xe897}.toIcon(14, [](const AppTheme& theme) { return theme.muted(); });
      return lock;
    }
    case ledger_roles::indent:
      // Headings are indented by 8 and accounts by 24, so an account's code sits 16 further in
      // than its heading.
      return index.column() == codeColumn ? 24 : 0;
    default:
      return {};
  }
}

}  // namespace vt
