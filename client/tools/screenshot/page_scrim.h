#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace vt {

// Dims the picture of the page under a dialog drawn over it, unless the
// window already lies under the scrim the program lays under its dialogs.
inline void dimUnderDialog(QPainter& painter, const QImage& picture, const QWidget& window, QColor scrim) {
  for (const QWidget* backdrop : window.findChildren<QWidget*>(QStringLiteral("modalBackdrop")))
    if (backdrop->isVisible()) return;
  painter.fillRect(picture.rect(), scrim);
}

}  // namespace vt
