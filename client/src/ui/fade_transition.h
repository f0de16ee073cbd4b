#pragma once

#include <chrono>

class QWidget;

namespace vt {

// Lays a picture of `widget` as it looks now over it and fades the picture
// out over `duration`: whatever changes right after (a new look, another
// page) appears as a cross-fade. Does nothing for a hidden widget.
void fadeFromSnapshot(QWidget* widget, std::chrono::milliseconds duration);

}  // namespace vt
