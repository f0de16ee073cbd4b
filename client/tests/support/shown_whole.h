#pragma once

#include <QString>
#include <QStringList>
#include <utility>

class QWidget;

namespace vt::test {

// The columns of `widget` on `window` that its ancestors leave in view: a
// part scrolled sideways out of sight, or past the window's edge, is not.
std::pair<int, int> shownColumns(const QWidget* widget, const QWidget* window);

// What of `widget` does not show whole: its text cut short (narrower than
// its own size, or wrapped onto more lines than its height holds), or a
// part of it out of view sideways. Empty when it shows whole.
QString cutOf(const QWidget* widget, const QWidget* window);

// Every text and action of `part` that does not show whole on `window`.
QStringList cutIn(const QWidget* part, const QWidget* window);

}  // namespace vt::test
