/*
 * Turns the columns of one JSON row into typed values, or throws std::invalid_argument. Each typed
 * read looks its value up through column(), where a missing key and a stored null come out alike,
 * and reports a bad value through refuse(), which puts the table and column in front of the
 * problem. The reader keeps only a reference to the row, so the row must outlive it.
 */
#include "platform/data/row_reader.h"

#include <stdexcept>

#include "platform/data/column_values.h"

namespace vt {

RowReader::RowReader(const Json& row, std::string table) : row_(row), table_(std::move(table)) {
  // The message uses the member because the parameter has already been moved from.
  if (!row_.is_object()) throw std::invalid_argument(table_ + ": a row must be an object, got " + row_.dump());
}

const Json& RowReader::column(const char* key) const {
  // One shared null serves every missing key, so the returned reference stays valid after the
  // call.
  static const Json missing;
  auto it = row_.find(key);
  return it == row_.end() ? missing : *it;
}

void RowReader::refuse(const char* key, const std::string& problem) const {
  throw std::invalid_argument(table_ + "." + key + ": " + problem);
}

QString RowReader::requiredText(const char* key) const {
  const Json& value = column(key);
  // A missing column fails here too, as "got null".
  if (!value.is_string()) refuse(key, "expected a text, got " + value.dump());
  return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> RowReader::optionalText(const char* key) const {
  const Json& value = column(key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) refuse(key, "expected a text or null, got " + value.dump());
  return QString::fromStdString(value.get<std::string>());
}

QString RowReader::textOr(const char* key, const QString& fallback) const {
  const Json& value = column(key);
  return value.is_null() ? fallback : textOf(value);
}

bool RowReader::flag(const char* key, bool fallback) const {
  const Json& value = column(key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) refuse(key, "expected a boolean, got " + value.dump());
  return value.get<bool>();
}

int RowReader::wholeNumber(const char* key, int fallback) const {
  const Json& value = column(key);
  if (value.is_null()) return fallback;
  if (!value.is_number_integer()) refuse(key, "expected a whole number, got " + value.dump());
  return value.get<int>();
}

double RowReader::number(const char* key) const {
  try {
    // The conversion doesn't know the column, so its error is caught and thrown again with the
    // name added.
    return numOf(column(key));
  } catch (const std::invalid_argument& error) {
    refuse(key, error.what());
  }
}

std::optional<QDate> RowReader::day(const char* key) const {
  try {
    return dayOf(column(key));
  } catch (const std::invalid_argument& error) {
    refuse(key, error.what());
  }
}

QDate RowReader::requiredDay(const char* key) const {
  const auto value = day(key);
  // For table "a" and key "b" this reads "a.b: is missing".
  if (!value) refuse(key, "is missing");
  return *value;
}

Json textOrNull(const std::optional<QString>& value) { return value ? toJson(*value) : Json(nullptr); }

}  // namespace vt
