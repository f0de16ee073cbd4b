/*
 * Paints the ledger's cells and sets up the read-only view around them. The constructor installs
 * one delegate for the whole table, and it asks the model for the ledger_roles values at paint
 * time: first the tint, then either Qt's own drawing in a narrowed rectangle or a pill drawn by
 * hand. Nothing is remembered between cells, so a model that answers none of these roles gets
 * plain text cells.
 */
#include "features/ledger/presentation/ledger_table.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "platform/theme/app_theme.h"
#include "ui/app_pill.h"

namespace vt {

void LedgerCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const AppTheme& theme = AppTheme::of(option.widget);
  // Fills the unshifted rectangle, so the tints of neighbouring cells in a heading row meet
  // without a gap at the indent.
  if (index.data(ledger_roles::heading).toBool()) painter->fillRect(option.rect, theme.colors().surfaceContainer);

  QStyleOptionViewItem shifted(option);
  // Right-aligned amounts keep off the table's edge.
  shifted.rect.adjust(index.data(ledger_roles::indent).toInt(), 0, -8, 0);

  const QVariant tone = index.data(ledger_roles::pillTone);
  if (!tone.isValid()) {
    QStyledItemDelegate::paint(painter, shifted, index);
    return;
  }
  const QString text = index.data(Qt::DisplayRole).toString();
  const AppPill::Colours colours = AppPill::coloursOf(static_cast<PillTone>(tone.toInt()), theme);
  QFont font = index.data(Qt::FontRole).value<QFont>();
  const QFontMetrics metrics(font);
  // In a cell 108 pixels wide without indent the shifted rectangle is 100 wide; text of 40 gives a
  // pill of 60 that starts at 99 - 8 - 60 = 31. Such text is not elided, as its limit is 60 - 12 =
  // 48.
  const int width = std::min(shifted.rect.width() - 8, metrics.horizontalAdvance(text) + 20);
  const int height = metrics.height() + 6;
  const QRect pill(shifted.rect.right() - 8 - width, shifted.rect.center().y() - height / 2 + 1, width, height);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colours.background);
  painter->drawRoundedRect(pill, 8, 8);
  painter->setFont(font);
  painter->setPen(colours.foreground);
  painter->drawText(pill, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, pill.width() - 12));
  painter->restore();
}

LedgerTable::LedgerTable(QAbstractItemModel* model, std::vector<int> widths, int stretch, bool showHeader,
                         QWidget* parent)
    : QTableView(parent) {
  // The model comes first: the header has columns to set modes and widths on only once a model is
  // attached. The table does not take ownership of it.
  setModel(model);
  setItemDelegate(new LedgerCellDelegate(this));
  setShowGrid(false);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  setTextElideMode(Qt::ElideRight);

  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(kRowHeight);
  rows->setDefaultSectionSize(kRowHeight);

  QHeaderView* columns = horizontalHeader();
  columns->setVisible(showHeader);
  columns->setHighlightSections(false);
  columns->setSectionsClickable(false);
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    if (column == stretch) {
      columns->setSectionResizeMode(column, QHeaderView::Stretch);
    } else {
      columns->setSectionResizeMode(column, QHeaderView::Fixed);
      columns->resizeSection(column, widths[static_cast<std::size_t>(column)]);
    }
  }
}

}  // namespace vt
