/*
 * Column reads shared by the fiscal codecs: a default stands in for null, while a value of the
 * wrong kind is refused under its column's key.
 */
#include "features/fiscal/data/fiscal_columns.h"

#include <cmath>

namespace vt::fiscal_columns {

qint64 integer(const RowReader& read, const char* key, qint64 fallback) {
  const Json& value = read.column(key);
  if (value.is_null()) return fallback;
  if (!value.is_number()) read.refuse(key, "expected a number, got " + value.dump());
  const double number = std::trunc(value.get<double>());
  // Written as a negated comparison so that NaN is refused too; 2^53 itself still passes.
  if (!(std::fabs(number) <= 9007199254740992.0)) read.refuse(key, "out of range: " + value.dump());
  if (value.is_number_integer()) return value.get<qint64>();
  return static_cast<qint64>(number);
}

QString text(const RowReader& read, const char* key, const QString& fallback) {
  return read.optionalText(key).value_or(fallback);
}

}  // namespace vt::fiscal_columns
