#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vts {

// One write request may carry at most this many rows: a larger upsert would
// hold its server thread's database connection, and every request queued
// behind it, for seconds.
inline constexpr std::size_t kRowsPerWrite = 10000;

// What a table write's body holds, read without building the rows in memory
// (the body itself goes to the database as sent).
struct WriteBody {
  bool many = false;                 // an array of rows, not one row object
  std::size_t rows = 0;
  std::vector<std::string> columns;  // the first row's keys, in their order
};

// Checks a write body: JSON, nested no deeper than the client limit, one row
// object or an array of row objects that all have the same keys, at most
// `rowLimit` rows. Throws ApiError (400, or 413 past the row limit).
WriteBody scanWriteBody(std::string_view body, std::size_t rowLimit = kRowsPerWrite);

}  // namespace vts
