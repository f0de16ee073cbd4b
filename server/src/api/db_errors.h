#pragma once

#include "db/connection.h"
#include "api/api_error.h"

namespace vts {

// The answer for a database failure: the SQLSTATE becomes the code and
// PostgreSQL's own message the message.
ApiError apiErrorOf(const db::DbError& error);

}  // namespace vts
