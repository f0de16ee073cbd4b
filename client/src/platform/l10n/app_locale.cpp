#include "platform/l10n/app_locale.h"

namespace vt {

QLocale localeFor(const QString& languageCode) {
  if (languageCode == u"sr") return QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
  return QLocale(languageCode);
}

QString countText(const QString& languageCode, qint64 count) { return localeFor(languageCode).toString(count); }

}  // namespace vt
