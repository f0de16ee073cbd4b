/*
 * Fills the light and dark colour tables and offers two helpers that derive one colour from
 * others. Each table starts as a default ColorScheme, whose QColor members are invalid until
 * assigned, sets every role and is returned by value. The tables share no state, so a role added
 * to the struct has to be assigned in both, or it stays invalid in one look.
 */
#include "platform/theme/color_scheme.h"

namespace vt {
namespace {

// QColor::fromRgb ignores the alpha bits and gives an opaque colour, so six hex digits are enough:
// 0xE6B422 is red 230, green 180, blue 34.
QColor rgb(QRgb value) { return QColor::fromRgb(value); }

}  // namespace

QColor withOpacity(QColor colour, qreal opacity) {
  // The colour came in by value, so the caller's own keeps its alpha.
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

QColor mixColours(const QColor& from, const QColor& to, qreal t) {
  // Linear in each channel: from 0.2 to 0.6 at t = 0.25 gives 0.2 + 0.4 * 0.25 = 0.3. Nothing
  // clamps t, so the caller keeps it within 0 to 1. Channels are not weighted by alpha:
  // Qt::transparent is black at alpha 0, so a mix from it passes through darker shades.
  auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                          channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

ColorScheme ColorScheme::light() {
  ColorScheme s;
  s.brightness = Brightness::light;
  s.primary = rgb(0xE6B422);
  s.onPrimary = rgb(0x24272B);
  s.secondary = rgb(0x8C6D00);
  s.onSecondary = Qt::white;
  s.primaryContainer = rgb(0xFBF2CF);
  s.onPrimaryContainer = rgb(0x6B5300);
  s.secondaryContainer = rgb(0xFBF2CF);
  s.onSecondaryContainer = rgb(0x6B5300);
  s.tertiary = rgb(0x2F8F5B);
  s.onTertiary = Qt::white;
  s.tertiaryContainer = rgb(0xDFF3E7);
  s.onTertiaryContainer = rgb(0x2F8F5B);
  s.error = rgb(0xB3261E);
  s.onError = Qt::white;
  s.errorContainer = rgb(0xFBE6E3);
  s.onErrorContainer = rgb(0xB3261E);
  s.surface = rgb(0xF6F6F3);
  s.onSurface = rgb(0x1E2124);
  s.surfaceContainerLowest = Qt::white;
  s.surfaceContainerLow = Qt::white;
  s.surfaceContainer = rgb(0xEEEEEA);
  s.surfaceContainerHigh = rgb(0xEEEEEA);
  s.surfaceContainerHighest = rgb(0xE8E8E3);
  s.onSurfaceVariant = rgb(0x5B6066);
  s.outline = rgb(0xE3E4E0);
  s.outlineVariant = rgb(0xE3E4E0);
  s.shadow = Qt::black;
  s.scrim = withOpacity(Qt::black, 0.54);
  s.inverseSurface = rgb(0x1E2124);
  s.onInverseSurface = Qt::white;
  // This is the primary of dark(), which takes the primary above as its own inversePrimary; change
  // such a pair together.
  s.inversePrimary = rgb(0xF2C230);
  // Alpha 0, so painting with the tint adds nothing, yet the role still holds a valid colour.
  s.surfaceTint = Qt::transparent;
  return s;
}

ColorScheme ColorScheme::dark() {
  ColorScheme s;
  s.brightness = Brightness::dark;
  s.primary = rgb(0xF2C230);
  s.onPrimary = rgb(0x24272B);
  s.secondary = rgb(0xF2C230);
  s.onSecondary = rgb(0x24272B);
  s.primaryContainer = rgb(0x3A3214);
  s.onPrimaryContainer = rgb(0xF2C230);
  s.secondaryContainer = rgb(0x3A3214);
  s.onSecondaryContainer = rgb(0xF2C230);
  s.tertiary = rgb(0x6FCF97);
  s.onTertiary = rgb(0x24272B);
  s.tertiaryContainer = rgb(0x1C3328);
  s.onTertiaryContainer = rgb(0x6FCF97);
  s.error = rgb(0xF07167);
  s.onError = Qt::white;
  s.errorContainer = rgb(0x331916);
  s.onErrorContainer = rgb(0xF07167);
  s.surface = rgb(0x1B1D20);
  s.onSurface = rgb(0xEDEDEA);
  // The container steps grow lighter towards the highest here, while in light() they grow darker.
  s.surfaceContainerLowest = rgb(0x232629);
  s.surfaceContainerLow = rgb(0x232629);
  s.surfaceContainer = rgb(0x2C3034);
  s.surfaceContainerHigh = rgb(0x2C3034);
  s.surfaceContainerHighest = rgb(0x33373C);
  s.onSurfaceVariant = rgb(0xA3A6A8);
  s.outline = rgb(0x383C41);
  s.outlineVariant = rgb(0x383C41);
  s.shadow = Qt::black;
  s.scrim = withOpacity(Qt::black, 0.54);
  s.inverseSurface = rgb(0xEDEDEA);
  s.onInverseSurface = rgb(0x1E2124);
  s.inversePrimary = rgb(0xE6B422);
  s.surfaceTint = Qt::transparent;
  return s;
}

}  // namespace vt
