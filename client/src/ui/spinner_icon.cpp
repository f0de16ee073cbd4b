/*
 * Animates a button's icon by drawing a new pixmap at each step of an endless one-second turn. The
 * animation is a child of the button and ends with it; a second call on the same button would add
 * a second one.
 */
#include "ui/spinner_icon.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

#include "platform/theme/app_theme.h"

namespace vt {

void showSpinnerIcon(QAbstractButton* button, int size) {
  auto* spin = new QVariantAnimation(button);
  spin->setObjectName(QStringLiteral("spinnerIcon"));
  spin->setStartValue(0.0);
  spin->setEndValue(360.0);
  spin->setDuration(1000);
  spin->setLoopCount(-1);
  const auto draw = [button, size](const QVariant& turned) {
    const qreal ratio = button->devicePixelRatioF();
    QPixmap ring(QSize(size, size) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppTheme::of(button).disabled(), 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts angles in sixteenths of a degree, counter-clockwise, so the minus turns the ring
    // clockwise: 90 degrees become -1440. The span of 270 degrees leaves a quarter open.
    painter.drawArc(QRectF(1, 1, size - 2, size - 2), qRound(-turned.toReal() * 16), 270 * 16);
    painter.end();
    button->setIcon(QIcon(ring));
  };
  QObject::connect(spin, &QVariantAnimation::valueChanged, button, draw);
  button->setIconSize(QSize(size, size));
  draw(0.0);
  spin->start();
}

}  // namespace vt
