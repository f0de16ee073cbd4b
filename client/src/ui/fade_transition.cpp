/*
 * Covers a widget with a picture of itself and fades the picture away, so the widget can change
 * underneath at once.
 */
#include "ui/fade_transition.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace vt {

void fadeFromSnapshot(QWidget* widget, std::chrono::milliseconds duration) {
  if (!widget->isVisible() || widget->size().isEmpty()) return;
  auto* snapshot = new QLabel(widget);
  snapshot->setObjectName(QStringLiteral("fadeSnapshot"));
  snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The label is still hidden here, so it does not appear in its own picture.
  snapshot->setPixmap(widget->grab());
  snapshot->setGeometry(widget->rect());
  auto* effect = new QGraphicsOpacityEffect(snapshot);
  snapshot->setGraphicsEffect(effect);
  snapshot->show();
  snapshot->raise();
  // The effect and the animation belong to the snapshot, so deleting it at the end frees all
  // three.
  auto* fade = new QPropertyAnimation(effect, "opacity", snapshot);
  fade->setDuration(static_cast<int>(duration.count()));
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  QObject::connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
  fade->start();
}

}  // namespace vt
