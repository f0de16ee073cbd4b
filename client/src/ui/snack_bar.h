#pragma once

#include <QString>

class QWidget;

namespace vt {

// A short message floating at the bottom of the window of `from`, for four
// seconds. A new one replaces the one on screen instead of queueing behind
// it. Its object name is "snackBar".
void showSnackBar(QWidget* from, const QString& text);

// Removes the message on screen in the window of `from`, when there is one.
void hideSnackBars(QWidget* from);

}  // namespace vt
