/*
 * Gives each theme mode its name as text; dark takes the final return, as would a value without a
 * case.
 */
#include "platform/theme/theme_mode.h"

namespace vt {

QString toName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::system:
      return QStringLiteral("system");
    case ThemeMode::light:
      return QStringLiteral("light");
    case ThemeMode::dark:
      break;
  }
  return QStringLiteral("dark");
}

}  // namespace vt
