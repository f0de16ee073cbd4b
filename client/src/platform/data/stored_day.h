#pragma once

#include <QDate>
#include <optional>

#include "platform/data/row_reader.h"

namespace vt {

// A day column as a table may hold it from before its days were bounded to
// the years 1900 to 9999, so that such a row still reads: "infinity" and
// "-infinity" are no day, and a year of five digits or more, or one before
// Christ ("0044-03-15 BC"), is that year. Anything else reads as
// `RowReader::day` reads it.
std::optional<QDate> storedDay(const RowReader& read, const char* key);

}  // namespace vt
