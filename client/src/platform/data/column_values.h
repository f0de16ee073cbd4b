#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/data/json.h"

namespace vt {

// Column helpers that every codec uses to move values between rows and
// entities.

// A date travels as "yyyy-MM-dd"; an invalid date is null.
Json isoOf(const QDate& date);
// A local midnight travels as its date only; any other instant as UTC
// ISO-8601 with milliseconds and "Z". An invalid date-time is null.
Json isoOf(const QDateTime& dateTime);
Json isoOf(const std::optional<QDateTime>& dateTime);

// null reads as 0; a number as its value; anything else throws
// std::invalid_argument.
double numOf(const Json& value);

// null reads as none; a text is parsed as ISO-8601 (with a zone it is
// turned into local time, without one it is local time). A value that is not
// a text, or a text that does not parse, throws std::invalid_argument.
std::optional<QDateTime> dateOf(const Json& value);
// The local calendar day of dateOf.
std::optional<QDate> dayOf(const Json& value);

// Text of a column: null reads as an empty text.
QString textOf(const Json& value);
// Text of an object's member: a missing member or one that is not a text
// reads as an empty text.
QString textAt(const Json& object, const char* key);

inline Json toJson(const QString& text) { return text.toStdString(); }

}  // namespace vt
