/*
 * Switches one box layout between a row and a column on each resize, by comparing the width with
 * what the shown parts would need side by side.
 */
#include "ui/fit_row.h"

#include <QBoxLayout>
#include <algorithm>

namespace vt {

FitRow::FitRow(QWidget* parent, int spacing) : QWidget(parent), row_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(spacing);
}

void FitRow::addPart(QWidget* part, int share) {
  row_->addWidget(part, share);
  updateGeometry();
}

QList<QWidget*> FitRow::shownParts() const {
  QList<QWidget*> parts;
  for (int i = 0; i < row_->count(); ++i)
    if (QWidget* part = row_->itemAt(i)->widget(); part && !part->isHidden()) parts.append(part);
  return parts;
}

bool FitRow::fits(int width) const {
  const QList<QWidget*> parts = shownParts();
  int wanted = parts.isEmpty() ? 0 : row_->spacing() * (int(parts.size()) - 1);
  // Two parts wanting 100 and 150 with a spacing of 12 need 262, so they stand side by side at 262
  // and stack at 261.
  for (const QWidget* part : parts) wanted += std::max(part->sizeHint().width(), part->minimumSizeHint().width());
  return wanted <= width;
}

// As narrow as the widest part, however the parts stand now; as high as
// they stand now (the layout's own height).
QSize FitRow::minimumSizeHint() const {
  int width = 0;
  for (const QWidget* part : shownParts()) width = std::max(width, part->minimumSizeHint().width());
  return {width, row_->totalMinimumSize().height()};
}

void FitRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QBoxLayout::Direction direction = fits(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  // Without a change of direction there is nothing to announce to the parent layout.
  if (row_->direction() == direction) return;
  row_->setDirection(direction);
  updateGeometry();
}

}  // namespace vt
