#pragma once

#include <QColor>

namespace vt {

enum class Brightness { light, dark };

// The colour roles of a look. Every role is set explicitly for both looks;
// widgets take their colours from here, never from literals of their own.
struct ColorScheme {
  Brightness brightness = Brightness::dark;
  QColor primary, onPrimary;
  QColor secondary, onSecondary;
  QColor primaryContainer, onPrimaryContainer;
  QColor secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary;
  QColor tertiaryContainer, onTertiaryContainer;
  QColor error, onError;
  QColor errorContainer, onErrorContainer;
  QColor surface, onSurface;
  QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer;
  QColor surfaceContainerHigh, surfaceContainerHighest;
  QColor onSurfaceVariant;
  QColor outline, outlineVariant;
  QColor shadow, scrim;
  QColor inverseSurface, onInverseSurface, inversePrimary;
  QColor surfaceTint;

  static ColorScheme light();
  static ColorScheme dark();

  bool isDark() const { return brightness == Brightness::dark; }
};

// `colour` with its alpha replaced by `opacity` (0 to 1).
QColor withOpacity(QColor colour, qreal opacity);

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 `to`),
// alpha included; animations of colour run through it.
QColor mixColours(const QColor& from, const QColor& to, qreal t);

}  // namespace vt
