#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

#include "platform/data/json.h"
#include "platform/data/row_reader.h"

namespace vt {

// Day and time columns as a table may hold them from before its days were
// bounded to the years 1900 to 9999, so that such a row still reads:
// "infinity" and "-infinity" are no day, and a year of five digits or more,
// or one before Christ ("0044-03-15 BC"), is that year. Anything else reads
// as dayOf and dateOf read it, and throws as they do.

// None for null; an invalid QDate for "infinity" and "-infinity".
std::optional<QDate> storedDayOf(const Json& value);
// None for null and for "infinity".
std::optional<QDate> storedDay(const RowReader& read, const char* key);
// Refused when missing; an invalid QDate for "infinity".
QDate storedRequiredDay(const RowReader& read, const char* key);

// None for null, "infinity" and "-infinity"; a time of a far year in local
// time, as dateOf gives every other.
std::optional<QDateTime> storedTimeOf(const Json& value);
std::optional<QDateTime> storedTime(const RowReader& read, const char* key);

}  // namespace vt
