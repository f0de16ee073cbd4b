/*
 * Reads day and time columns in two steps: endless words and far years are matched here, and
 * everything else goes on to dayOf and dateOf. storedDayOf and storedTimeOf do the parsing; the
 * RowReader forms wrap them, turn std::invalid_argument into a refusal naming the column, and
 * settle what null and an endless day become.
 */
#include "platform/data/stored_day.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <stdexcept>
#include <string>

#include "platform/data/column_values.h"

namespace vt {

namespace {

bool endless(const QString& text) {
  return text == QLatin1String("infinity") || text == QLatin1String("-infinity");
}

// The day of a far year's match: groups 1 to 3 the year, month and day,
// group `era` " BC" when before Christ. Invalid when the year has four digits
// and no era, which dayOf and dateOf read.
QDate farDay(const QRegularExpressionMatch& far, int era) {
  const bool beforeChrist = far.capturedLength(era) > 0;
  if (!far.hasMatch() || (far.capturedLength(1) == 4 && !beforeChrist)) return {};
  // QDate counts 44 BC as -44, so "0044-03-15 BC" becomes QDate(-44, 3, 15). A year too long for
  // int reads as 0, which QDate rejects, and the caller falls back.
  const int year = far.captured(1).toInt();
  return QDate(beforeChrist ? -year : year, far.captured(2).toInt(), far.captured(3).toInt());
}

std::optional<QDate> dayIn(const RowReader& read, const char* key) {
  try {
    return storedDayOf(read.column(key));
  } catch (const std::invalid_argument& error) {
    // No value follows this call, so it relies on refuse throwing.
    read.refuse(key, error.what());
  }
}

}  // namespace

std::optional<QDate> storedDayOf(const Json& value) {
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    if (endless(text)) return QDate();
    static const QRegularExpression farYear(QStringLiteral("^(\\d{4,})-(\\d\\d)-(\\d\\d)( BC)?$"));
    const QDate day = farDay(farYear.match(text), 4);
    if (day.isValid()) return day;
  }
  return dayOf(value);
}

std::optional<QDate> storedDay(const RowReader& read, const char* key) {
  const std::optional<QDate> day = dayIn(read, key);
  if (day && !day->isValid()) return std::nullopt;
  return day;
}

QDate storedRequiredDay(const RowReader& read, const char* key) {
  const std::optional<QDate> day = dayIn(read, key);
  if (!day) read.refuse(key, "is missing");
  return *day;
}

std::optional<QDateTime> storedTimeOf(const Json& value) {
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    if (endless(text)) return std::nullopt;
    // Groups 4 to 7 are the clock, 8 the zone, 9 its sign, 10 to 12 its hours, minutes and
    // seconds, 13 the era.
    static const QRegularExpression farYear(QStringLiteral(
        "^(\\d{4,})-(\\d\\d)-(\\d\\d)[T ](\\d\\d):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d+))?)?"
        "(Z|([+-])(\\d\\d)(?::?(\\d\\d)(?::(\\d\\d))?)?)?( BC)?$"));
    const QRegularExpressionMatch far = farYear.match(text);
    const QDate day = farDay(far, 13);
    // Groups that did not match read as 0. The fraction is cut to milliseconds, not rounded: "5"
    // becomes 500, "123456" becomes 123.
    const QTime time(far.captured(4).toInt(), far.captured(5).toInt(), far.captured(6).toInt(),
                     far.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt());
    if (day.isValid() && time.isValid()) {
      // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800 seconds; "Z" or no zone gives 0, which is
      // UTC.
      const int offset = (far.captured(10).toInt() * 3600 + far.captured(11).toInt() * 60 + far.captured(12).toInt()) *
                         (far.captured(9) == QLatin1String("-") ? -1 : 1);
      return QDateTime(day, time, QTimeZone(offset)).toLocalTime();
    }
  }
  return dateOf(value);
}

std::optional<QDateTime> storedTime(const RowReader& read, const char* key) {
  try {
    return storedTimeOf(read.column(key));
  } catch (const std::invalid_argument& error) {
    read.refuse(key, error.what());
  }
}

}  // namespace vt
