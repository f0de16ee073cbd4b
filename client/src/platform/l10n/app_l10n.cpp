/*
 * Maps a language code to a newly built set of texts. The match is exact, so "EN" or "en_US" is
 * unsupported, and both functions have to list the same codes.
 */
#include "platform/l10n/app_l10n.h"

#include <stdexcept>

namespace vt {


bool isSupportedLocale(const QString& languageCode) {
  return languageCode == u"en" || languageCode == u"sq" || languageCode == u"sr";
}

std::shared_ptr<const AppL10n> lookupAppL10n(const QString& languageCode) {
  if (languageCode == u"en") return std::make_shared<AppL10nEn>();
  if (languageCode == u"sq") return std::make_shared<AppL10nSq>();
  if (languageCode == u"sr") return std::make_shared<AppL10nSr>();
  throw std::invalid_argument("AppL10n is not set up for the locale \"" + languageCode.toStdString() +
                              "\": only en, sq and sr are supported");
}

}  // namespace vt
