#include "ui/app_icon.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

#include "platform/theme/app_fonts.h"

namespace vt {
namespace {

const QString kIconFamily = QStringLiteral("Material Icons");

bool iconFontAvailable() {
  static const bool available = [] {
    loadAppFonts();
    return QFontDatabase::hasFamily(kIconFamily);
  }();
  return available;
}

}  // namespace

void AppIcon::paint(QPainter& painter, const QRectF& area, qreal size, const QColor& colour) const {
  if (isNull() || !iconFontAvailable()) return;
  QFont font(kIconFamily);
  font.setPixelSize(qMax(1, qRound(size)));
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(area, Qt::AlignCenter, QString(QChar(codepoint)));
  painter.restore();
}

QIcon AppIcon::toIcon(int size, const QColor& colour) const {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  paint(painter, QRectF(0, 0, size, size), size, colour);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace vt
