/*
 * Writes dates in fixed numeric patterns or with a locale's month names, and finds the first and
 * last day of a month.
 */
#include "platform/utils/date_format.h"

#include <QLocale>

#include "platform/l10n/app_locale.h"

namespace vt {

QString formatDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString formatDateTime(const QDateTime& dateTime) {
  // Case matters in the pattern: MM is the month, mm the minutes.
  return dateTime.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString isoDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString formatMonth(const QDate& date, const QString& localeName) {
  const QLocale locale = localeFor(localeName);
  // QString::number puts no group separator into the year, so it reads "2024" and not "2.024".
  const QString text = locale.monthName(date.month(), QLocale::LongFormat) + u' ' +
                       QString::number(date.year());
  // Serbian closes a year with a point ("mart 2024.").
  return locale.language() == QLocale::Serbian ? text + u'.' : text;
}

QString formatDayMonth(const QDate& date, const QString& localeName) {
  const QLocale locale = localeFor(localeName);
  return QString::number(date.day()) + u' ' + locale.monthName(date.month(), QLocale::LongFormat);
}

QDate startOfMonth(const QDate& date) { return QDate(date.year(), date.month(), 1); }

// daysInMonth knows leap years: 10 February 2024 gives the 29th, the same day in 2023 the 28th.
QDate endOfMonth(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

}  // namespace vt
