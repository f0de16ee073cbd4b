#pragma once

class QWidget;

namespace vt {

// The one layout breakpoint: a window narrower than 760 logical pixels is
// compact (phone-sized); exactly 760 is not.
struct ResponsiveContext {
  static constexpr int compactBreakpoint = 760;

  static bool isCompactWidth(int width) { return width < compactBreakpoint; }
  // Whether the window that holds `widget` is compact.
  static bool isCompact(const QWidget* widget);
};

}  // namespace vt
