/*
 * Keeps the theme mode as notifier state, read from the preferences service when built and written
 * back through it on each change.
 */
#include "platform/theme/theme_mode_controller.h"

#include "platform/preferences/preferences_service.h"

namespace vt {

ThemeMode ThemeModeController::build() { return ref().watch(preferencesServiceProvider)->readThemeMode(); }

Future<void> ThemeModeController::set(ThemeMode mode) {
  // The state changes before the write, so the new look need not wait for storage; nothing here
  // takes it back if the write fails.
  setState(mode);
  Future<void> written = ref().read(preferencesServiceProvider)->writeThemeMode(mode);
  co_await written;
}

const NotifierProvider<ThemeModeController> themeModeControllerProvider({.name = "themeModeControllerProvider",
                                                                         .keepAlive = true});

}  // namespace vt
