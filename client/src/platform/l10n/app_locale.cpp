#include "platform/l10n/app_locale.h"

namespace vt {

QLocale localeFor(const QString& languageCode) {
  if (languageCode == u"sr") return QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
  return QLocale(languageCode);
}

QString countText(const QString& languageCode, qint64 count) {
  // Grouped by threes from the first thousand on: Qt's own grouping leaves
  // some languages' thousands ungrouped ("1234 567" in Albanian).
  const quint64 magnitude = count < 0 ? 0 - static_cast<quint64>(count) : static_cast<quint64>(count);
  QString digits = QString::number(magnitude);
  const QString separator = localeFor(languageCode).groupSeparator();
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
  return count < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace vt
