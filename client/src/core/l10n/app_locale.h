#pragma once

#include <QLocale>
#include <QString>

namespace vt {

// Qt's locale data for one of the interface languages ("en", "sq", "sr").
// Serbian is the Latin script, never Qt's Cyrillic default; any other code
// gives Albanian.
QLocale localeFor(const QString& languageCode);

}  // namespace vt
