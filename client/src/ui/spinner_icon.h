#pragma once

class QAbstractButton;

namespace vt {

// Turns `button`'s icon into a small turning ring, `size` across with a
// stroke of 2, in the theme's colour for disabled text (a button working
// is not pressed again), for as long as the button lives.
void showSpinnerIcon(QAbstractButton* button, int size);

}  // namespace vt
