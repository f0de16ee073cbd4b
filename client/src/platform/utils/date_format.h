#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vt {

// Every function takes a valid date; callers deal with a missing one.
// Nothing here converts to or from UTC: a date-time is shown as it is held.

// "dd.MM.yyyy", e.g. "05.03.2024".
QString formatDate(const QDate& date);
// "dd.MM.yyyy HH:mm" on a 24-hour clock, e.g. "05.03.2024 09:07".
QString formatDateTime(const QDateTime& dateTime);
// "yyyy-MM-dd", e.g. "2024-03-05".
QString isoDate(const QDate& date);

// Month name and year as the locale writes them ("March 2024", "mars 2024",
// "mart 2024."); localeName is "en", "sq" or "sr". Serbian is written in
// Latin script.
QString formatMonth(const QDate& date, const QString& localeName);
// Day and month name ("5 March", "5 mars", "5 mart").
QString formatDayMonth(const QDate& date, const QString& localeName);

// The first and the last day of the date's month.
QDate startOfMonth(const QDate& date);
QDate endOfMonth(const QDate& date);

}  // namespace vt
