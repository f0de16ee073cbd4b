#include "ui/max_width_box.h"

#include <QVBoxLayout>

namespace vt {

MaxWidthBox::MaxWidthBox(QWidget* child, int maxWidth, QMargins margins, QWidget* parent)
    : QWidget(parent), child_(child), maxWidth_(maxWidth), margins_(margins) {
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  // A child that grows (a scrolling list) fills the height; any other keeps
  // its own height at the top.
  const bool grows = child->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
  column->addWidget(child, 0, grows ? Qt::Alignment() : Qt::AlignTop);
  fit();
}

void MaxWidthBox::setMargins(QMargins margins) {
  margins_ = margins;
  fit();
}

void MaxWidthBox::resizeEvent(QResizeEvent* event) {
  fit();
  QWidget::resizeEvent(event);
}

void MaxWidthBox::fit() {
  const int extra = std::max(0, (width() - margins_.left() - margins_.right() - maxWidth_) / 2);
  const QMargins wanted = margins_ + QMargins(extra, 0, extra, 0);
  if (layout()->contentsMargins() != wanted) layout()->setContentsMargins(wanted);
}

}  // namespace vt
