#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "ui/form_sheet.h"

namespace vt {

// Dims the picture of the page under a dialog drawn over it, unless the
// window already lies under the scrim the program lays under its dialogs.
inline void dimUnderDialog(QPainter& painter, const QImage& picture, const QWidget& window, QColor scrim) {
  for (const QWidget* backdrop : window.findChildren<QWidget*>(QStringLiteral("modalBackdrop")))
    if (backdrop->isVisible()) return;
  painter.fillRect(picture.rect(), scrim);
}

// Draws `dialog` over the window's picture: a form sheet's panel where it
// lies (the window's picture already holds the sheet's scrim), any other
// dialog in the middle over a dimmed page.
inline void drawDialogOver(QPainter& painter, const QImage& picture, const QWidget& window, QWidget& dialog) {
  if (auto* sheet = qobject_cast<FormSheet*>(&dialog)) {
    const QRect panel = sheet->panel()->geometry();
    painter.drawImage(sheet->mapToGlobal(panel.topLeft()) - window.mapToGlobal(QPoint(0, 0)),
                      sheet->grab(panel).toImage());
    return;
  }
  dimUnderDialog(painter, picture, window, QColor(0, 0, 0, 110));
  const QImage shown = dialog.grab().toImage();
  painter.drawImage(QPoint((picture.width() - shown.width()) / 2, std::max(0, (picture.height() - shown.height()) / 2)),
                    shown);
}

}  // namespace vt
