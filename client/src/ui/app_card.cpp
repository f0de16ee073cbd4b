/*
 * Draws a rounded card around one child and, once a tap callback is set, makes the whole card act
 * as a button. onTap_ is the switch: without it the press, release and key handlers pass their
 * events on to QWidget, and painting stops after the surface. Hover, focus and the ripple's
 * animation merely request repaints, and paintEvent() draws whatever state it then finds.
 */
#include "ui/app_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "platform/theme/app_theme.h"

namespace vt {

void paintCardSurface(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& border, qreal radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the border inside `area`:
  // a width of 100 puts the path at 0.5 and 99.5, and the line covers 0 to 1 and 99 to 100.
  painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.restore();
}

AppCard::AppCard(QWidget* child, QMargins padding, QWidget* parent) : QWidget(parent) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(padding);
  box->setSpacing(0);
  if (child) setChild(child);
}

void AppCard::setChild(QWidget* child) {
  // Without this check, setting the same child again would delete the widget about to be shown.
  if (child_ == child) return;
  delete child_;
  child_ = child;
  if (child_) layout()->addWidget(child_);
}

void AppCard::setPadding(QMargins padding) { layout()->setContentsMargins(padding); }

void AppCard::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
  update();
}

void AppCard::setBorderColor(std::optional<QColor> colour) {
  borderColor_ = std::move(colour);
  update();
}

void AppCard::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& c = theme.colors();
  QPainter painter(this);
  QColor border = borderColor_.value_or(c.outline);
  // Focus wins even over a border colour set by the caller.
  if (onTap_ && hasFocus()) border = c.primary;
  paintCardSurface(painter, rect(), c.surfaceContainerLowest, border, 16);
  if (!onTap_) return;
  QPainterPath shape;
  // One pixel in, with the radius reduced from 16 to 15 to match, so the tint and ripple stay off
  // the border.
  shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(shape);
  if (hovered_) painter.fillPath(shape, theme.hover());
  if (ripple_) {
    const qreal progress = ripple_->currentValue().toReal();
    // The diagonal is the longest distance within the card, so the full circle covers it wherever
    // the press was: 300 by 400 gives 500.
    const qreal reach = std::hypot(width(), height());
    painter.setPen(Qt::NoPen);
    // The opacity falls from 0.10 at the start to 0.04 at the end.
    painter.setBrush(withOpacity(c.onSurface, 0.10 * (1.0 - progress * 0.6)));
    painter.drawEllipse(rippleCentre_, reach * progress, reach * progress);
  }
}

void AppCard::startRipple(QPointF centre) {
  // Deleting a ripple still under way drops its connections too, so its finished handler cannot
  // clear the new pointer.
  delete ripple_;
  rippleCentre_ = centre;
  ripple_ = new QVariantAnimation(this);
  ripple_->setDuration(300);
  ripple_->setStartValue(0.0);
  ripple_->setEndValue(1.0);
  ripple_->setEasingCurve(QEasingCurve::OutCubic);
  connect(ripple_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  connect(ripple_, &QVariantAnimation::finished, this, [this] {
    // The animation is still emitting its signal here, so its deletion has to wait for the event
    // loop.
    ripple_->deleteLater();
    ripple_ = nullptr;
    update();
  });
  ripple_->start();
}

void AppCard::mousePressEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton) {
    startRipple(event->position());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void AppCard::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    auto tap = onTap_;  // the callback may replace or destroy this card
    tap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void AppCard::keyPressEvent(QKeyEvent* event) {
  if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    // The ripple starts before the callback, since nothing may touch the card after tap().
    startRipple(rect().center());
    auto tap = onTap_;
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AppCard::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void AppCard::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void AppCard::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void AppCard::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace vt
