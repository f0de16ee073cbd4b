#pragma once

#include <string>

#include "db/connection.h"
#include "db/pool.h"

namespace vts::db {

// Runs one statement for a caller: in one transaction, as the API role, with
// request.user_id set to the caller ("" for an anonymous caller), in a single
// round trip to the database.
Result runAsCaller(Connection& connection, const std::string& userId, const Statement& statement);

}  // namespace vts::db
