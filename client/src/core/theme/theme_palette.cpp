/*
 * Builds the application's palette for a theme mode. Each scheme supplies six colours and
 * paletteOf() spreads them over the same palette roles. The system mode picks a scheme by
 * comparing the lightness of the desktop's own window and text colours.
 */
#include "core/theme/theme_palette.h"

#include <QGuiApplication>

namespace vt {
namespace {

struct PaletteColours {
  QColor window, base, text, accent, highlightedText, placeholder;
};

QPalette paletteOf(const PaletteColours& colours) {
  QPalette palette;
  palette.setColor(QPalette::Window, colours.window);
  palette.setColor(QPalette::WindowText, colours.text);
  palette.setColor(QPalette::Base, colours.base);
  palette.setColor(QPalette::AlternateBase, colours.window);
  palette.setColor(QPalette::Text, colours.text);
  palette.setColor(QPalette::Button, colours.base);
  palette.setColor(QPalette::ButtonText, colours.text);
  palette.setColor(QPalette::Highlight, colours.accent);
  palette.setColor(QPalette::HighlightedText, colours.highlightedText);
  palette.setColor(QPalette::ToolTipBase, colours.base);
  palette.setColor(QPalette::ToolTipText, colours.text);
  palette.setColor(QPalette::PlaceholderText, colours.placeholder);
  return palette;
}

QPalette darkPalette() {
  const QColor window(0x1c, 0x1c, 0x1e);
  const QColor text(0xec, 0xec, 0xee);
  // darker(160) divides the brightness by 1.6: the text's 238 drops to about 149, a mid grey for
  // placeholders.
  return paletteOf({window, QColor(0x26, 0x26, 0x29), text, QColor(0xd4, 0xa5, 0x3c), window, text.darker(160)});
}

QPalette lightPalette() {
  const QColor base(0xff, 0xff, 0xff);
  const QColor text(0x1c, 0x1c, 0x1e);
  // lighter(250) multiplies the brightness by 2.5: the text's 30 rises to 75, fainter than the
  // text on white.
  return paletteOf({QColor(0xf4, 0xf4, 0xf5), base, text, QColor(0xb0, 0x84, 0x1e), base, text.lighter(250)});
}

}  // namespace

bool desktopPrefersDark() {
  // Worked out once and kept, because after the program sets a palette of its own
  // QGuiApplication::palette() no longer tells the desktop's. The first call therefore has to come
  // before that.
  static const bool dark = [] {
    const QPalette platform = QGuiApplication::palette();
    return platform.color(QPalette::Window).lightness() < platform.color(QPalette::WindowText).lightness();
  }();
  return dark;
}

QPalette paletteFor(ThemeMode mode) {
  const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && desktopPrefersDark());
  return dark ? darkPalette() : lightPalette();
}

}  // namespace vt
