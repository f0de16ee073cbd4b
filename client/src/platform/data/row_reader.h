#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <string>

#include "platform/data/json.h"

namespace vt {

// Reads the columns of one backend row for a codec. A missing column reads as
// null; a value of the wrong kind throws std::invalid_argument naming
// "<table>.<column>".
class RowReader {
 public:
  // Throws when the row is not an object.
  RowReader(const Json& row, std::string table);

  const Json& column(const char* key) const;
  // Must be a text.
  QString requiredText(const char* key) const;
  // Null is none; anything else must be a text.
  std::optional<QString> optionalText(const char* key) const;
  // Null is the fallback; a value of another kind reads as its JSON text.
  QString textOr(const char* key, const QString& fallback = {}) const;
  bool flag(const char* key, bool fallback) const;
  int wholeNumber(const char* key, int fallback) const;
  // Null is 0 (numOf).
  double number(const char* key) const;
  std::optional<QDate> day(const char* key) const;
  QDate requiredDay(const char* key) const;

  [[noreturn]] void refuse(const char* key, const std::string& problem) const;

 private:
  const Json& row_;
  std::string table_;
};

// A text column that may be null.
Json textOrNull(const std::optional<QString>& value);

}  // namespace vt
