#include "ui/flow_layout.h"

#include <QHBoxLayout>
#include <QWidget>

namespace vt {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    if (width > 0) width += spacing();
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Items sit at the top of their row; those added with Qt::AlignBottom sit
// at its foot. The first item added with Qt::AlignRight and every item after
// it stand at the right end of their rows.
int FlowLayout::arrange(const QRect& area, bool apply) const {
  const QRect inner = area.marginsRemoved(contentsMargins());
  int x = inner.x();
  int y = inner.y();
  int rowHeight = 0;
  // The items of the current row, placed once its height and width are known
  // so that items aligned to the bottom line up with the row's foot and a
  // centred row stands in the middle.
  QList<std::pair<QLayoutItem*, QRect>> row;
  bool right = false;
  qsizetype firstRight = -1;  // in `row`, the first item held at the right
  const auto place = [&] {
    if (apply && !row.isEmpty()) {
      const int rowEnd = x - spacing();
      const int left = std::max(0, inner.right() + 1 - rowEnd);
      const int shift = centred_ ? left / 2 : 0;
      for (qsizetype i = 0; i < row.size(); ++i) {
        const auto& [item, at] = row[i];
        const int drop = item->alignment().testFlag(Qt::AlignBottom) ? rowHeight - at.height() : 0;
        item->setGeometry(at.translated(firstRight >= 0 && i >= firstRight ? left : shift, drop));
      }
    }
    row.clear();
    firstRight = -1;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    right = right || item->alignment().testFlag(Qt::AlignRight);
    QSize hint = item->sizeHint();
    // An item that wraps itself (a row of chips) and is wider than the
    // width gets a row of its own, as wide as the width and as high as
    // it wraps to there; one that may be narrower (a text that cuts itself
    // short) gets the width.
    if (hint.width() > inner.width() && item->hasHeightForWidth())
      hint = QSize(inner.width(), item->heightForWidth(inner.width()));
    else if (hint.width() > inner.width() && item->minimumSize().width() <= inner.width())
      hint.setWidth(inner.width());
    if (x > inner.x() && x + hint.width() > inner.right() + 1) {
      place();
      x = inner.x();
      y += rowHeight + spacing();
      rowHeight = 0;
    }
    if (right && firstRight < 0) firstRight = row.size();
    row.append({item, QRect(QPoint(x, y), hint)});
    x += hint.width() + spacing();
    rowHeight = std::max(rowHeight, hint.height());
  }
  place();
  return y + rowHeight - area.y() + contentsMargins().bottom();
}

QWidget* unbrokenRow(const QList<QWidget*>& widgets, int spacing) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing);
  for (QWidget* widget : widgets) line->addWidget(widget);
  return row;
}

}  // namespace vt
