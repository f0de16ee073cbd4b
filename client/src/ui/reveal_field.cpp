#include "ui/reveal_field.h"

#include <QScrollArea>

namespace vt {

void revealField(QWidget* field) {
  if (!field) return;
  // Inner areas first, so an outer one scrolls to where the inner one left it.
  for (QWidget* above = field->parentWidget(); above; above = above->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(above); area && area->widget() && area->widget()->isAncestorOf(field))
      area->ensureWidgetVisible(field, 16, 16);
  field->setFocus(Qt::OtherFocusReason);
}

}  // namespace vt
