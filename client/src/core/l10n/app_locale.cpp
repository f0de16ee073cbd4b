/*
 * Picks a QLocale by exact, case-sensitive language code, so "EN" or "en-US" falls through to
 * Albanian.
 */
#include "core/l10n/app_locale.h"

namespace vt {

QLocale localeFor(const QString& languageCode) {
  if (languageCode == u"sr") return QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
  if (languageCode == u"en") return QLocale(QLocale::English, QLocale::UnitedStates);
  return QLocale(QLocale::Albanian, QLocale::Albania);
}

}  // namespace vt
