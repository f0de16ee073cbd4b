/*
 * Finds texts that a user would see cut off in a laid-out window. cutIn walks a part and its
 * descendants and hands each visible widget to cutOf, which compares the widget's size with what
 * its text needs and then asks shownColumns whether ancestors hide some of its width. The widgets
 * need their final geometry first, and the window must be an ancestor of the widget or the widget
 * itself, since positions are mapped to it.
 */
#include "support/shown_whole.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>

#include "ui/app_pill.h"

namespace vt::test {

std::pair<int, int> shownColumns(const QWidget* widget, const QWidget* window) {
  int left = 0;
  int right = window->width();
  // Each step narrows the range to that ancestor's columns. A label at 250 to 350 in a viewport at
  // 100 to 300 of a 400 wide window gives {250, 300}; left beyond right means nothing is in view.
  for (const QWidget* up = widget; up && up != window; up = up->parentWidget()) {
    const int x = up->mapTo(window, QPoint(0, 0)).x();
    left = std::max(left, x);
    right = std::min(right, x + up->width());
  }
  return {left, right};
}

QString cutOf(const QWidget* widget, const QWidget* window) {
  QString text;
  bool whole = true;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    text = label->text();
    whole = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                              : label->width() >= label->sizeHint().width();
    // A wrapped text breaks at its spaces only: each part must fit a line.
    if (label->wordWrap())
      for (const QString& part : text.split(u' ', Qt::SkipEmptyParts))
        if (label->fontMetrics().horizontalAdvance(part) > label->contentsRect().width()) whole = false;
  } else if (const auto* pill = qobject_cast<const AppPill*>(widget)) {
    text = pill->text();
    whole = pill->width() >= pill->sizeHint().width();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    text = button->text();
    whole = button->width() >= button->sizeHint().width();
  } else {
    return {};
  }
  if (text.trimmed().isEmpty()) return {};
  const auto [left, right] = shownColumns(widget, window);
  const int x = widget->mapTo(window, QPoint(0, 0)).x();
  if (left > x || right < x + widget->width()) whole = false;
  return whole ? QString() : widget->objectName() + QStringLiteral(": ") + text;
}

QStringList cutIn(const QWidget* part, const QWidget* window) {
  QStringList cut;
  QList<QWidget*> widgets = part->findChildren<QWidget*>();
  // findChildren leaves out the part itself.
  widgets.prepend(const_cast<QWidget*>(part));
  for (const QWidget* widget : widgets)
    if (widget->isVisible())
      if (const QString found = cutOf(widget, window); !found.isEmpty()) cut.append(found);
  return cut;
}

}  // namespace vt::test
