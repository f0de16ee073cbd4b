#pragma once

#include <QString>

#include "platform/data/row_reader.h"

namespace vt::fiscal_columns {

// A number of any kind truncated toward zero; null or missing is `fallback`.
// A value that is not a number, or one too large for 53 bits, fails.
qint64 integer(const RowReader& read, const char* key, qint64 fallback);
// Must be a text when present; null or missing is `fallback`.
QString text(const RowReader& read, const char* key, const QString& fallback = {});

}  // namespace vt::fiscal_columns
