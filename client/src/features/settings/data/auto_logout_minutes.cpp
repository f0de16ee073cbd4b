/*
 * Holds the device's inactivity limit as shared state, read from the preferences service and
 * written back on each change.
 */
#include "features/settings/data/auto_logout_minutes.h"

#include "platform/preferences/preferences_service.h"

namespace vt {

int AutoLogoutMinutes::build() { return ref().watch(preferencesServiceProvider)->readAutoLogoutMinutes(); }

Future<void> AutoLogoutMinutes::set(int minutes) {
  setState(minutes);
  Future<void> written = ref().read(preferencesServiceProvider)->writeAutoLogoutMinutes(minutes);
  // The future ends with the write, so awaiting callers know the limit is stored.
  co_await written;
}

const NotifierProvider<AutoLogoutMinutes> autoLogoutMinutesProvider({.name = "autoLogoutMinutesProvider",
                                                                     .keepAlive = true});

}  // namespace vt
