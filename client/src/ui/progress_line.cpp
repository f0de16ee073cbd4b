/*
 * Paints a horizontal bar by hand. setValue keeps a fraction and two colour functions, and
 * paintEvent calls those functions at each painting, so the colours fit the look of that moment.
 */
#include "ui/progress_line.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vt {

ProgressLine::ProgressLine(int height, QWidget* parent) : QWidget(parent) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressLine::setValue(double fraction, Colour bar, Colour track) {
  // std::clamp would let NaN through, so NaN and the infinities count as 0.
  fraction_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  bar_ = std::move(bar);
  track_ = std::move(track);
  update();
}

void ProgressLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const AppTheme& look = AppTheme::of(this);
  const QRectF whole = rect();
  const qreal radius = whole.height() / 2;
  if (track_) {
    painter.setBrush(track_(look));
    painter.drawRoundedRect(whole, radius, radius);
  }
  if (bar_ && fraction_ > 0) {
    QRectF filled = whole;
    // The fill is at least as wide as it is high, to keep its ends round: at 100 by 5, a fraction
    // of 0.01 paints 5 pixels, not 1.
    filled.setWidth(std::max(whole.height(), whole.width() * fraction_));
    painter.setBrush(bar_(look));
    painter.drawRoundedRect(filled, radius, radius);
  }
}

}  // namespace vt
