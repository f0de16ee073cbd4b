#include "features/workspace/presentation/brand_tile.h"

#include <QPainter>

#include "platform/theme/app_theme.h"

namespace vt {

BrandTile::BrandTile(int size, qreal radius, QWidget* parent) : QWidget(parent), radius_(radius) {
  setFixedSize(size, size);
}

void BrandTile::setSide(int size) { setFixedSize(size, size); }

void BrandTile::setText(const QString& text) {
  text_ = text;
  update();
}

void BrandTile::setIcon(AppIcon icon, int iconSize) {
  icon_ = icon;
  iconSize_ = iconSize;
  update();
}

void BrandTile::paintEvent(QPaintEvent*) {
  const QColor gold(0xF2, 0xC2, 0x30);
  const AppTheme& theme = AppTheme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // On the dark look's cards the tile would be the card's own colour: there
  // it is lighter and outlined.
  if (theme.isDark()) {
    painter.setPen(QPen(theme.colors().outline, 1));
    painter.setBrush(QColor(0x36, 0x3A, 0x40));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x24, 0x27, 0x2B));
    painter.drawRoundedRect(rect(), radius_, radius_);
  }
  if (!icon_.isNull()) {
    icon_.paint(painter, rect(), iconSize_, gold);
    return;
  }
  QFont font = theme.text(TextRole::titleMedium).font;
  font.setWeight(QFont::Bold);
  font.setPixelSize(std::max(11, width() * 2 / 5));
  painter.setFont(font);
  painter.setPen(gold);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace vt
