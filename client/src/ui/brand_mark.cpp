/*
 * Draws the logo from a few filled shapes and sets it beside the product word. paintBrandMark does
 * the drawing on any painter; BrandMark calls it with its own rectangle, and BrandLockup holds a
 * BrandMark and a label whose measures all derive from one size.
 */
#include "ui/brand_mark.h"

#include <QHBoxLayout>
#include <QPainterPath>

#include "platform/theme/app_fonts.h"
#include "ui/text_label.h"

namespace vt {
namespace {

const QColor kGold(0xE6, 0xB4, 0x22);
const QColor kDark(0x1B, 0x1D, 0x20);

// Turns grid points into painter coordinates: with a shorter side of 50 the unit is 0.5, so (30,
// 6) lands 15 right of and 3 below the origin.
QPolygonF polygon(std::initializer_list<QPointF> points, qreal unit, QPointF origin) {
  QPolygonF shape;
  for (const QPointF& p : points) shape << origin + p * unit;
  return shape;
}

}  // namespace

void paintBrandMark(QPainter& painter, const QRectF& area) {
  // Coordinates are on a 100 by 100 grid scaled by the shorter side.
  const qreal u = std::min(area.width(), area.height()) / 100.0;
  const QPointF o = area.topLeft();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGold);
  // The order of drawing matters, as later shapes cover earlier ones: the dark slit lies over the
  // gold, and the rounded plate overlaps this bar from x 30 to 36.
  painter.drawPolygon(polygon({{30, 6}, {38, 6}, {38, 66}, {30, 66}}, u, o));
  painter.drawPolygon(polygon({{38, 6}, {92, 38}, {38, 52}}, u, o));
  painter.drawPolygon(polygon({{46, 50}, {92, 42}, {92, 66}, {46, 94}}, u, o));
  painter.setBrush(kDark);  // the slit between the two gold shapes
  painter.drawPolygon(polygon({{38, 50}, {92, 36}, {92, 42}, {46, 55}}, u, o));
  painter.setBrush(kGold);
  painter.drawRoundedRect(QRectF(o + QPointF(12, 34) * u, o + QPointF(36, 48) * u), 5 * u, 5 * u);
  painter.setBrush(Qt::NoBrush);
  // The pen's width is in grid units too, so the ring keeps its proportions at every size.
  painter.setPen(QPen(kDark, 2.2 * u));
  painter.drawEllipse(o + QPointF(22, 41) * u, 4 * u, 4 * u);
  painter.restore();
}

BrandMark::BrandMark(qreal size, QWidget* parent) : QWidget(parent), size_(size) {
  setObjectName(QStringLiteral("brandMark"));
  setFixedSize(sizeHint());
}

void BrandMark::setMarkSize(qreal size) {
  size_ = size;
  setFixedSize(sizeHint());
}

QSize BrandMark::sizeHint() const { return {qRound(size_), qRound(size_)}; }

void BrandMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBrandMark(painter, rect());
}

BrandLockup::BrandLockup(qreal size, bool light, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("brandLockup"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  mark_ = new BrandMark(size * 0.95, this);
  word_ = new ElidedLabel(QStringLiteral("VANTOREL"), this);
  word_->setObjectName(QStringLiteral("brandWord"));
  setTextStyle(word_, TextRole::titleLarge);
  if (light) word_->setStyleSheet(QStringLiteral("color: white;"));
  row->addWidget(mark_);
  row->addWidget(word_);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // size_ is still 0 here, so a size other than 0 gets past the early return and the font, spacing
  // and heights are set.
  setLockupSize(size);
}

void BrandLockup::setLockupSize(qreal size) {
  if (size == size_) return;
  size_ = size;
  mark_->setMarkSize(size * 0.95);
  // The cast holds because the constructor installs a QHBoxLayout. At size 40 the spacing is 12,
  // and the mark and the word are 38 high.
  static_cast<QHBoxLayout*>(layout())->setSpacing(qRound(size * 0.3));
  word_->setFont(interFont(size * 0.5, 800, size * 0.07));
  word_->setFixedHeight(qRound(size * 0.95));
  // Read after the font is set, since the hint depends on it. A maximum, not a fixed width, lets
  // the word give way in a narrow row.
  word_->setMaximumWidth(word_->sizeHint().width());
}

}  // namespace vt
