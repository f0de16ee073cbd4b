/*
 * Holds the interface language as provider state, read from the preferences by build() and changed
 * through set().
 */
#include "platform/l10n/locale_controller.h"

#include "platform/preferences/preferences_service.h"

namespace vt {

QString LocaleController::build() {
  return ref().watch(preferencesServiceProvider)->readLocale().value_or(QStringLiteral("sq"));
}

// The by-value parameter lives in the coroutine frame, so the reference given to writeLocale()
// stays valid until the awaited write ends.
Future<void> LocaleController::set(QString languageCode) {
  setState(languageCode);
  Future<void> written = ref().read(preferencesServiceProvider)->writeLocale(languageCode);
  co_await written;
}

const NotifierProvider<LocaleController> localeControllerProvider({.name = "localeControllerProvider",
                                                                   .keepAlive = true});

}  // namespace vt
