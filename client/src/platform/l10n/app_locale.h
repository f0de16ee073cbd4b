#pragma once

#include <QLocale>
#include <QString>

namespace vt {

// Qt's locale data for a language code ("en", "sq", "sr"). Serbian is the
// Latin script, never Qt's Cyrillic default.
QLocale localeFor(const QString& languageCode);

}  // namespace vt
