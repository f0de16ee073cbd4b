#include "db/caller.h"

#include "db/catalogue.h"

namespace vts::db {

Result runAsCaller(Connection& connection, const std::string& userId, const Statement& statement) {
  // Kept per thread so that a request copies only the user id into it.
  thread_local Statement identity{
      std::string("select set_config('role', '") + kApiRole + "', true), set_config('request.user_id', $1, true)",
      {Param()}};
  identity.params[0] = userId;
  return connection.pipeline({&identity, &statement});
}

}  // namespace vts::db
