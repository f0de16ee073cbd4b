#pragma once

#include <string>
#include <vector>

#include "db/catalogue.h"
#include "db/connection.h"

namespace vts {

// The select expression of a column whose value becomes JSON in rowsToJson.
std::string selectExpression(const db::Column& column, const std::string& qualifier);

// A JSON array of row objects from a result whose columns are `columns`, in
// that order (built here rather than by json_agg: much cheaper for many rows).
std::string rowsToJson(const db::Result& result, const std::vector<const db::Column*>& columns);

// The same rows without the brackets, appended to `out` ("{...},{...}"),
// after a comma when `comma`; `room` more bytes are reserved behind them.
void appendRowsJson(std::string& out, const db::Result& result, const std::vector<const db::Column*>& columns,
                    bool comma, std::size_t room = 0);

// Row `row` of such a result as one object.
std::string rowJson(const db::Result& result, int row, const std::vector<const db::Column*>& columns);

}  // namespace vts
