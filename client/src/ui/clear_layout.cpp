/*
 * Takes items off the front of a layout until takeAt returns null when none is left.
 */
#include "ui/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace vt {

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace vt
