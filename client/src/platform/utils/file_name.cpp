/*
 * Reduces free text to ASCII file names, putting one underscore for each run of other characters.
 */
#include "platform/utils/file_name.h"

#include <QRegularExpression>

namespace vt {

QString safeFileName(const QString& fileName) {
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
  QString safe = fileName;
  // Letters outside ASCII are replaced too: "Faturë 12.pdf" becomes "Fatur_12.pdf". Empty input
  // stays empty.
  safe.replace(unsafe, QStringLiteral("_"));
  // "." and ".." would name a folder, not a file.
  if (!safe.isEmpty() && safe.count(QLatin1Char('.')) == safe.size()) return QStringLiteral("_");
  return safe;
}

QString fileNamePart(const QString& text) {
  static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9]+"));
  constexpr qsizetype kLongest = 100;
  // The cut comes after the replacement, when each character is one byte in UTF-8, so 100
  // characters are 100 bytes.
  return QString(text).replace(others, QStringLiteral("_")).left(kLongest);
}

}  // namespace vt
