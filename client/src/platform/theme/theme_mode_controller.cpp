#include "platform/theme/theme_mode_controller.h"

#include "platform/preferences/preferences_service.h"

namespace vt {

ThemeMode ThemeModeController::build() { return ref().watch(preferencesServiceProvider)->readThemeMode(); }

Future<void> ThemeModeController::set(ThemeMode mode) {
  setState(mode);
  co_await ref().read(preferencesServiceProvider)->writeThemeMode(mode);
}

const NotifierProvider<ThemeModeController> themeModeControllerProvider({.name = "themeModeControllerProvider",
                                                                         .keepAlive = true});

}  // namespace vt
