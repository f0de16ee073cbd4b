/*
 * Runs a database statement under its caller's own role, either blocking on a given connection,
 * with an identity statement sent ahead in the same pipeline, or by handing user id and statement
 * to the calling thread's pipelined connection.
 */
#include "db/caller.h"

#include "db/catalogue.h"

namespace vts::db {

const char* callerRole(const std::string& userId) { return userId.empty() ? kAnonymousRole : kUserRole; }

const std::string& callerIdentitySql() {
  static const std::string sql = std::string("select set_config('role', case when $1 = '' then '") +
                                 kAnonymousRole + "' else '" + kUserRole +
                                 "' end, true), set_config('request.user_id', $1, true)";
  return sql;
}

Result runAsCaller(Connection& connection, const std::string& userId, const Statement& statement) {
  // Kept per thread so that a request copies only the user id into it.
  thread_local Statement identity{callerIdentitySql(), {Param()}};
  identity.params[0] = userId;
  // The identity goes first, since its settings last only for this transaction; pipeline() returns
  // the second statement's result alone.
  return connection.pipeline({&identity, &statement});
}

void runAsCaller(const std::string& userId, Statement statement, Completion done) {
  PipelinedConnection* connection = PipelinedConnection::ofThisThread();
  if (connection == nullptr) throw std::logic_error("no pipelined database connection on this thread");
  connection->run(userId, std::move(statement), std::move(done));
}

}  // namespace vts::db
