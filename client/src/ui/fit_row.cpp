#include "ui/fit_row.h"

#include <QBoxLayout>
#include <algorithm>

namespace vt {
namespace {

int heightAt(const QWidget* part, int width) {
  const int height = part->hasHeightForWidth() ? part->heightForWidth(width) : -1;
  return height >= 0 ? height : part->sizeHint().height();
}

}  // namespace

FitRow::FitRow(QWidget* parent, int spacing) : QWidget(parent), row_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(spacing);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void FitRow::addPart(QWidget* part, int share) {
  row_->addWidget(part, share);
  shares_.append(share);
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
  for (const QWidget* part : parts) wanted += std::max(part->sizeHint().width(), part->minimumSizeHint().width());
  return wanted <= width;
}

QSize FitRow::sizeHint() const {
  int width = 0;
  int height = 0;
  const QList<QWidget*> parts = shownParts();
  for (const QWidget* part : parts) {
    width += part->sizeHint().width();
    height = std::max(height, part->sizeHint().height());
  }
  if (!parts.isEmpty()) width += row_->spacing() * (int(parts.size()) - 1);
  return {width, height};
}

QSize FitRow::minimumSizeHint() const {
  int width = 0;
  for (const QWidget* part : shownParts()) width = std::max(width, part->minimumSizeHint().width());
  return {width, heightForWidth(width)};
}

int FitRow::heightForWidth(int width) const {
  const QList<QWidget*> parts = shownParts();
  if (parts.isEmpty()) return 0;
  int height = 0;
  if (fits(width)) {
    int shares = 0;
    for (int i = 0; i < row_->count(); ++i)
      if (QWidget* part = row_->itemAt(i)->widget(); part && !part->isHidden()) shares += std::max(1, shares_.value(i));
    const int room = width - row_->spacing() * (int(parts.size()) - 1);
    for (int i = 0; i < row_->count(); ++i)
      if (QWidget* part = row_->itemAt(i)->widget(); part && !part->isHidden())
        height = std::max(height, heightAt(part, room * std::max(1, shares_.value(i)) / std::max(1, shares)));
    return height;
  }
  for (const QWidget* part : parts) height += heightAt(part, width);
  return height + row_->spacing() * (int(parts.size()) - 1);
}

void FitRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QBoxLayout::Direction direction = fits(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (row_->direction() == direction) return;
  row_->setDirection(direction);
  updateGeometry();
}

}  // namespace vt
