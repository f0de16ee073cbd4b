#include "ui/card_button.h"

#include <QLayout>
#include <algorithm>

namespace vt {

CardButton::CardButton(QWidget* parent) : QPushButton(parent) {
  // Its height is that of its words at its width, which may be more than
  // they take at its preferred width: never held to that one.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize CardButton::sizeHint() const {
  return layout() ? layout()->totalSizeHint().expandedTo(minimumSize()) : QPushButton::sizeHint();
}

QSize CardButton::minimumSizeHint() const {
  return layout() ? layout()->totalMinimumSize() : QPushButton::minimumSizeHint();
}

bool CardButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int CardButton::heightForWidth(int width) const {
  return std::max(layout()->totalHeightForWidth(width), minimumHeight());
}

}  // namespace vt
