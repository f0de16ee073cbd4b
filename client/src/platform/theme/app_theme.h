#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "platform/theme/color_scheme.h"
#include "platform/theme/text_theme.h"
#include "platform/theme/theme_mode.h"

class QWidget;

namespace vt {

// One of the two looks of the application, light or dark: its colour scheme,
// text styles, the palette and style sheet that dress Qt's own widgets, and
// the colours of the few components that are not scheme roles.
//
// `apply` puts a look on the whole application at once: palette, fonts and
// style sheet. Widgets that paint themselves read `AppTheme::of(this)` in
// their paint events, so they follow a switch without being told; labels take
// their colour from the style sheet by their "textRole" and "tone" properties.
class AppTheme {
 public:
  static const AppTheme& light();
  static const AppTheme& dark();
  // `system` follows the desktop (see desktopPrefersDark).
  static const AppTheme& forMode(ThemeMode mode);

  // The look last applied to the application (dark before any).
  static const AppTheme& current();
  // The look a widget is drawn in: that of the nearest ancestor that pins one
  // (pinTo), else the application's.
  static const AppTheme& of(const QWidget* widget);

  // Dresses the whole application in `theme`.
  static void apply(const AppTheme& theme);
  // Keeps `widget` and everything inside it in `theme`, whatever the
  // application's look (the sign-in frame is always dark).
  static void pinTo(QWidget* widget, const AppTheme& theme);

  const ColorScheme& colors() const { return colors_; }
  bool isDark() const { return colors_.isDark(); }
  TextStyle text(TextRole role) const { return textStyle(role, colors_); }

  // On-surface-variant: secondary text and icons.
  QColor muted() const { return colors_.onSurfaceVariant; }
  // The wash over a hovered control: the primary colour at 7 %.
  QColor hover() const { return withOpacity(colors_.primary, 0.07); }
  // Text and icons of a disabled control: on-surface at 38 %.
  QColor disabled() const { return withOpacity(colors_.onSurface, 0.38); }
  QColor filledButtonText() const { return QColor(0x24, 0x27, 0x2B); }
  QColor inputFill() const;
  QColor snackBackground() const;
  QColor snackText() const;

  QPalette palette() const;
  QString styleSheet() const;

 private:
  explicit AppTheme(ColorScheme colors) : colors_(std::move(colors)) {}

  ColorScheme colors_;
};

// The style sheet of a look; the rules for every Qt widget the screens use.
QString buildStyleSheet(const AppTheme& theme);

}  // namespace vt
