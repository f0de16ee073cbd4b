#pragma once

#include "platform/theme/text_theme.h"

namespace vt {

class AppTheme;

// The figure styles of amounts, quantities and identifiers: "JetBrains Mono"
// 13.5, line height 1.4, in the colour of the body medium style.
struct MonoTextStyle {
  static TextStyle mono(const AppTheme& theme);
  // `mono` in weight 600.
  static TextStyle monoStrong(const AppTheme& theme);
};

}  // namespace vt
