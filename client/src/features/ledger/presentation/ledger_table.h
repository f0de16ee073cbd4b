#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

namespace vt {

// What the ledger's table models tell their view beyond text and font.
namespace ledger_roles {
// True on a row that heads a group (an entry, a chart class): drawn on a tint.
inline constexpr int heading = Qt::UserRole + 1;
// A PillTone (as int) on a cell drawn as a pill with its text.
inline constexpr int pillTone = Qt::UserRole + 2;
// Pixels the cell's content is moved to the right.
inline constexpr int indent = Qt::UserRole + 3;
}  // namespace ledger_roles

// Draws the heading tint, the indent and the pills of the ledger's tables.
class LedgerCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A read-only table of the ledger for any number of rows: rows of one fixed
// height (no row is measured), columns of fixed widths but `stretch`, which
// takes the rest; no grid, whole rows selected.
class LedgerTable : public QTableView {
  Q_OBJECT

 public:
  // `widths`: one per column; the `stretch` column's is ignored.
  LedgerTable(QAbstractItemModel* model, std::vector<int> widths, int stretch, bool showHeader,
              QWidget* parent = nullptr);

  static constexpr int kRowHeight = 34;
};

}  // namespace vt
