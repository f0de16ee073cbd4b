#pragma once

class QWidget;

namespace vt {

// Ends the program right after `window` has drawn its first frame, when the
// environment sets VANTOREL_EXIT_AFTER_FIRST_FRAME=1. Only the start-up
// benchmark (bench/startup) sets it.
void exitAfterFirstFrameIfAsked(QWidget& window);

}  // namespace vt
