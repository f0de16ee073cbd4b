#pragma once

#include <string>

#include "db/connection.h"
#include "db/pipelined_connection.h"
#include "db/pool.h"

namespace vts::db {

// The role a caller's statements run as: kUserRole for a signed-in caller,
// kAnonymousRole for "" (no session).
const char* callerRole(const std::string& userId);

// The statement that makes the rest of a transaction run as the caller's role
// for the caller given as $1 ("" for an anonymous caller).
const std::string& callerIdentitySql();

// Runs one statement for a caller: in one transaction, as his role, with
// request.user_id set to the caller ("" for an anonymous caller), in a single
// round trip to the database.
Result runAsCaller(Connection& connection, const std::string& userId, const Statement& statement);

// The same on the calling I/O thread's pipelined connection, without
// blocking: `done` is called on this thread when the database has answered.
void runAsCaller(const std::string& userId, Statement statement, Completion done);

}  // namespace vts::db
