/*
 * Stacks caption, field and optional error in a new widget that becomes their parent; it has none
 * itself, so the caller must place it.
 */
#include "ui/labelled_field.h"

#include <QVBoxLayout>
#include <QWidget>

#include "ui/text_label.h"

namespace vt {

QWidget* labelledField(QLabel* caption, QWidget* field, QLabel* error) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  setTextStyle(caption, TextRole::labelMedium);
  column->addWidget(caption);
  column->addWidget(field);
  if (error) column->addWidget(error);
  return box;
}

}  // namespace vt
