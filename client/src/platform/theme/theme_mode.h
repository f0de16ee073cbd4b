#pragma once

#include <QString>

namespace vt {

// Light or dark look; `system` follows the desktop.
enum class ThemeMode { system, light, dark };

// "system", "light" or "dark".
QString toName(ThemeMode mode);

}  // namespace vt
