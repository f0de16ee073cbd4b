#include "core/theme/theme_palette.h"

#include <QGuiApplication>

namespace vt {
namespace {

QPalette darkPalette() {
  QPalette palette;
  const QColor window(0x1c, 0x1c, 0x1e);
  const QColor base(0x26, 0x26, 0x29);
  const QColor text(0xec, 0xec, 0xee);
  const QColor gold(0xd4, 0xa5, 0x3c);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, base);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, gold);
  palette.setColor(QPalette::HighlightedText, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, text.darker(160));
  return palette;
}

QPalette lightPalette() {
  QPalette palette;
  const QColor window(0xf4, 0xf4, 0xf5);
  const QColor base(0xff, 0xff, 0xff);
  const QColor text(0x1c, 0x1c, 0x1e);
  const QColor gold(0xb0, 0x84, 0x1e);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, base);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, gold);
  palette.setColor(QPalette::HighlightedText, base);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, text.lighter(250));
  return palette;
}

}  // namespace

bool desktopPrefersDark() {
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
