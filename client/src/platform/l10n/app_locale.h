#pragma once

#include <QLocale>
#include <QString>

namespace vt {

// Qt's locale data for a language code ("en", "sq", "sr"). Serbian is the
// Latin script, never Qt's Cyrillic default.
QLocale localeFor(const QString& languageCode);

// A count with the language's group separator between each three digits:
// "199,000" in English, "199.000" in Serbian.
QString countText(const QString& languageCode, qint64 count);

}  // namespace vt
