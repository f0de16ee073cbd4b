/*
 * Turns a text role into a font, a colour and a line height. metricsOf supplies size, weight and
 * letter spacing, and textStyle joins them with the Inter font and a colour of the given scheme.
 * The result holds its own colour, so a change of scheme needs the style made again.
 */
#include "platform/theme/text_theme.h"

#include "platform/theme/app_fonts.h"

namespace vt {
namespace {

struct RoleMetrics {
  qreal size;
  int weight;
  qreal letterSpacing;
};

RoleMetrics metricsOf(TextRole role) {
  switch (role) {
    case TextRole::displaySmall:
      return {30, 700, -0.8};
    case TextRole::headlineMedium:
      return {24, 700, -0.6};
    case TextRole::headlineSmall:
      return {20, 700, -0.4};
    case TextRole::titleLarge:
      return {17, 700, -0.2};
    case TextRole::titleMedium:
      return {15, 600, -0.1};
    case TextRole::titleSmall:
      return {13.5, 600, 0};
    case TextRole::bodyLarge:
      return {14.5, 400, 0};
    case TextRole::bodyMedium:
      return {13.5, 400, 0};
    case TextRole::bodySmall:
      return {12.5, 400, 0};
    case TextRole::labelLarge:
      return {13, 600, 0};
    case TextRole::labelMedium:
      return {12, 600, 0.2};
    // Leaves the switch for the return below, so every path gives a value. With no default case,
    // compilers can warn of a role left out; such a role would get these metrics.
    case TextRole::labelSmall:
      break;
  }
  return {11, 600, 0.4};
}

}  // namespace

QString toName(TextRole role) {
  switch (role) {
    case TextRole::displaySmall:
      return QStringLiteral("displaySmall");
    case TextRole::headlineMedium:
      return QStringLiteral("headlineMedium");
    case TextRole::headlineSmall:
      return QStringLiteral("headlineSmall");
    case TextRole::titleLarge:
      return QStringLiteral("titleLarge");
    case TextRole::titleMedium:
      return QStringLiteral("titleMedium");
    case TextRole::titleSmall:
      return QStringLiteral("titleSmall");
    case TextRole::bodyLarge:
      return QStringLiteral("bodyLarge");
    case TextRole::bodyMedium:
      return QStringLiteral("bodyMedium");
    case TextRole::bodySmall:
      return QStringLiteral("bodySmall");
    case TextRole::labelLarge:
      return QStringLiteral("labelLarge");
    case TextRole::labelMedium:
      return QStringLiteral("labelMedium");
    case TextRole::labelSmall:
      // Falls to the final return as in metricsOf; a role without a case would be named
      // "labelSmall" too.
      break;
  }
  return QStringLiteral("labelSmall");
}

TextStyle textStyle(TextRole role, const ColorScheme& scheme) {
  const RoleMetrics metrics = metricsOf(role);
  TextStyle style{interFont(metrics.size, metrics.weight, metrics.letterSpacing), scheme.onSurface, 1.35};
  // The one role that departs from the shared colour and height: at size 12.5 a line takes 12.5 *
  // 1.4 = 17.5 instead of 16.875.
  if (role == TextRole::bodySmall) {
    style.color = scheme.onSurfaceVariant;
    style.height = 1.4;
  }
  return style;
}

}  // namespace vt
