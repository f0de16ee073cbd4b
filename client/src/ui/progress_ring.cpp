#include "ui/progress_ring.h"

#include <QPainter>
#include <QVariantAnimation>

#include "platform/theme/app_theme.h"

namespace vt {

ProgressRing::ProgressRing(int size, QWidget* parent) : QWidget(parent) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spin_ = new QVariantAnimation(this);
  spin_->setStartValue(0.0);
  spin_->setEndValue(360.0);
  spin_->setDuration(1000);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ProgressRing::setColor(QColor colour) {
  colour_ = std::move(colour);
  update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal stroke = std::max(2.0, width() / 10.0);
  QPen pen(colour_.isValid() ? colour_ : AppTheme::of(this).colors().primary, stroke);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF area = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
  const int start = qRound(-spin_->currentValue().toReal() * 16);
  painter.drawArc(area, start, 270 * 16);
}

void ProgressRing::showEvent(QShowEvent* event) {
  spin_->start();
  QWidget::showEvent(event);
}

void ProgressRing::hideEvent(QHideEvent* event) {
  spin_->stop();
  QWidget::hideEvent(event);
}

}  // namespace vt
