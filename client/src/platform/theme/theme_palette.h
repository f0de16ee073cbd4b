#pragma once

#include <QPalette>

#include "platform/theme/theme_mode.h"

namespace vt {

// Whether the desktop itself is dark, judged from the palette the platform
// gave the application before ours replaced it.
bool desktopPrefersDark();

// The palette of a theme mode; `system` follows the desktop.
QPalette paletteFor(ThemeMode mode);

}  // namespace vt
