#pragma once

#include <string>

#include "db/connection.h"
#include "db/pipelined_connection.h"
#include "db/pool.h"

namespace vts::db {

// The statement that makes the rest of a transaction run as the API role for
// the caller given as $1 ("" for an anonymous caller).
const std::string& callerIdentitySql();

// Runs one statement for a caller: in one transaction, as the API role, with
// request.user_id set to the caller ("" for an anonymous caller), in a single
// round trip to the database.
Result runAsCaller(Connection& connection, const std::string& userId, const Statement& statement);

// The same on the calling I/O thread's pipelined connection, without
// blocking: `done` is called on this thread when the database has answered.
void runAsCaller(const std::string& userId, Statement statement, Completion done);

}  // namespace vts::db
