/*
 * Tells whether the desktop is dark and gives the palette of a theme mode.
 */
#include "platform/theme/theme_palette.h"

#include <QGuiApplication>

#include "platform/theme/app_theme.h"

namespace vt {

bool desktopPrefersDark() {
  // Worked out on the first call and kept, so that call must come before the application's palette
  // is replaced. Equal lightness counts as light.
  static const bool dark = [] {
    const QPalette platform = QGuiApplication::palette();
    return platform.color(QPalette::Window).lightness() < platform.color(QPalette::WindowText).lightness();
  }();
  return dark;
}

QPalette paletteFor(ThemeMode mode) { return AppTheme::forMode(mode).palette(); }

}  // namespace vt
