/*
 * Draws a turning arc in two ways that share one animation set-up and one drawing function: a
 * widget that repaints itself at each step, and a button icon drawn anew into a pixmap at each
 * step. The widget's animation starts and stops with its show and hide events; the icon's runs
 * from the call on and belongs to the button.
 */
#include "ui/progress_ring.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

#include "platform/theme/app_theme.h"

namespace vt {
namespace {

// One turn a second, for ever.
QVariantAnimation* newSpin(QObject* parent) {
  auto* spin = new QVariantAnimation(parent);
  spin->setStartValue(0.0);
  spin->setEndValue(360.0);
  spin->setDuration(1000);
  spin->setLoopCount(-1);
  return spin;
}

// Three quarters of a circle inside `size` square, turned by `degrees`.
void drawRing(QPainter& painter, QSizeF size, const QColor& colour, qreal degrees) {
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal stroke = std::max(2.0, size.width() / 10.0);
  QPen pen(colour, stroke);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // The pen reaches half its width beyond the arc, so the area is drawn in by a whole stroke, 2.8
  // at size 28, and nothing is cut at the edge.
  const QRectF area = QRectF(QPointF(), size).adjusted(stroke, stroke, -stroke, -stroke);
  // drawArc counts in sixteenths of a degree and anticlockwise, so the negated angle turns the
  // ring clockwise.
  painter.drawArc(area, qRound(-degrees * 16), 270 * 16);
}

}  // namespace

ProgressRing::ProgressRing(int size, QWidget* parent) : QWidget(parent) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spin_ = newSpin(this);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ProgressRing::setColor(QColor colour) {
  colour_ = std::move(colour);
  update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawRing(painter, size(), colour_.isValid() ? colour_ : AppTheme::of(this).colors().primary,
           spin_->currentValue().toReal());
}

void ProgressRing::showEvent(QShowEvent* event) {
  spin_->start();
  QWidget::showEvent(event);
}

void ProgressRing::hideEvent(QHideEvent* event) {
  spin_->stop();
  QWidget::hideEvent(event);
}

void showRingIcon(QAbstractButton* button, int size) {
  auto* spin = newSpin(button);
  const auto draw = [button, size](const QVariant& turned) {
    const qreal ratio = button->devicePixelRatioF();
    // The pixmap is sized in device pixels while drawRing works in logical ones: size 18 at a
    // ratio of 2 gives 36 by 36 pixels.
    QPixmap ring(QSize(size, size) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    drawRing(painter, QSizeF(size, size), AppTheme::of(button).disabled(), turned.toReal());
    painter.end();
    button->setIcon(QIcon(ring));
  };
  QObject::connect(spin, &QVariantAnimation::valueChanged, button, draw);
  button->setIconSize(QSize(size, size));
  // The first frame is set at once, so the button does not wait for the animation's first step.
  draw(0.0);
  spin->start();
}

}  // namespace vt
