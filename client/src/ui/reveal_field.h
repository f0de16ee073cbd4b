#pragma once

class QWidget;

namespace vt {

// Scrolls every scroll area around `field` until it shows, and gives it the
// focus: where a form tells the user what is missing, the first such field
// is brought to them. Nothing for a null field.
void revealField(QWidget* field);

}  // namespace vt
