#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/theme/color_scheme.h"

namespace vt {

// The named text styles of the interface.
enum class TextRole {
  displaySmall,
  headlineMedium,
  headlineSmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
};

// "titleMedium" and so on: the value of a label's "textRole" property, which
// the style sheet colours by.
QString toName(TextRole role);

struct TextStyle {
  QFont font;
  QColor color;
  // Line height as a multiple of the font size.
  qreal height = 1.35;
};

// A role's style in a colour scheme: "Inter", line height 1.35 and the
// on-surface colour, but body small (muted, 1.4).
TextStyle textStyle(TextRole role, const ColorScheme& scheme);

}  // namespace vt
