#include "platform/tables/imported_values.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "platform/utils/xlsx.h"

namespace vt {

std::optional<double> parseImportedNumber(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (const QChar c : text)
    if (c != u'€' && !c.isSpace()) s.append(c);
  if (s.isEmpty()) return std::nullopt;
  const qsizetype lastPoint = s.lastIndexOf(QLatin1Char('.'));
  const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
  if (lastComma >= 0 && lastPoint < lastComma) {
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
  } else {
    s.remove(QLatin1Char(','));
  }
  bool ok = false;
  const double value = QLocale::c().toDouble(s, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<QDate> parseImportedDate(const QString& text) {
  const QString s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;
  static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{1,2})[./](\d{1,2})[./](\d{2,4})$)"));
  if (const QRegularExpressionMatch m = dayFirst.match(s); m.hasMatch()) {
    int year = m.captured(3).toInt();
    if (year < 100) year += 2000;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
  }
  if (const QDate date = QDate::fromString(s, Qt::ISODate); date.isValid()) return date;
  if (const QDateTime moment = QDateTime::fromString(s, Qt::ISODateWithMs); moment.isValid()) return moment.date();
  return xlsxSerialDate(s);
}

}  // namespace vt
