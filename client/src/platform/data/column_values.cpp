/*
 * Converts single column values between JSON and Qt types in both directions. Writing turns an
 * invalid or absent date into null; reading turns null into zero, an empty text or no date. dateOf
 * holds the parsing rules, and dayOf takes its day from the local time that dateOf gives.
 */
#include "platform/data/column_values.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <stdexcept>

namespace vt {

Json isoOf(const QDate& date) {
  if (!date.isValid()) return nullptr;
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .toStdString();
}

Json isoOf(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return nullptr;
  // The time spec matters: midnight in UTC keeps its time and goes out as
  // "2024-03-05T00:00:00.000Z", while local midnight goes out as "2024-03-05" and is read back as
  // the same day in another time zone.
  if (dateTime.timeSpec() == Qt::LocalTime && dateTime.time() == QTime(0, 0)) return isoOf(dateTime.date());
  return dateTime.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

Json isoOf(const std::optional<QDateTime>& dateTime) {
  return dateTime ? isoOf(*dateTime) : Json(nullptr);
}

double numOf(const Json& value) {
  if (value.is_null()) return 0.0;
  if (value.is_number()) return value.get<double>();
  throw std::invalid_argument("expected a number, got " + value.dump());
}

std::optional<QDateTime> dateOf(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw std::invalid_argument("expected a date text, got " + value.dump());
  const QString text = QString::fromStdString(value.get<std::string>());
  QDateTime parsed;
  if (text.size() == 10) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // startOfDay gives the first moment that exists on that day, which is not 00:00 where a clock
    // change skips midnight.
    if (date.isValid()) parsed = date.startOfDay();
  } else {
    // Qt reads "+00:00" offsets and "Z"; the backend's "+00" form is widened first.
    QString normalised = text;
    normalised.replace(QLatin1Char(' '), QLatin1Char('T'));
    // Anchored at the end, so "2024-03-05 10:00:00+00" becomes "2024-03-05T10:00:00+00:00", while
    // "+05:30" does not match and stays as it is.
    static const QRegularExpression shortOffset(QStringLiteral("([+-]\\d\\d)$"));
    normalised.replace(shortOffset, QStringLiteral("\\1:00"));
    // Qt reads a time of 24:00 as the next day's midnight: no time of day.
    if (normalised.mid(10, 3) != QLatin1String("T24")) parsed = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime) parsed = parsed.toLocalTime();
  }
  if (!parsed.isValid()) throw std::invalid_argument("not an ISO-8601 date: " + text.toStdString());
  return parsed;
}

std::optional<QDate> dayOf(const Json& value) {
  auto dateTime = dateOf(value);
  if (!dateTime) return std::nullopt;
  return dateTime->date();
}

QString textOf(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  // Other values keep their JSON spelling: 12 reads as "12", true as "true".
  return QString::fromStdString(value.dump());
}

QString textAt(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return {};
  return QString::fromStdString(found->get<std::string>());
}

}  // namespace vt
