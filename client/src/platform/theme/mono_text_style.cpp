/*
 * Derives the figure styles from a theme; the strong one copies the plain one and changes only its
 * weight, so other edits reach both.
 */
#include "platform/theme/mono_text_style.h"

#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace vt {

TextStyle MonoTextStyle::mono(const AppTheme& theme) {
  return {monoFont(13.5, 400), theme.text(TextRole::bodyMedium).color, 1.4};
}

TextStyle MonoTextStyle::monoStrong(const AppTheme& theme) {
  TextStyle style = mono(theme);
  style.font.setWeight(QFont::DemiBold);
  return style;
}

}  // namespace vt
