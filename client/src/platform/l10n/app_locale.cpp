#include "platform/l10n/app_locale.h"

namespace vt {

QLocale localeFor(const QString& languageCode) {
  if (languageCode == u"sr") return QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
  return QLocale(languageCode);
}

}  // namespace vt
