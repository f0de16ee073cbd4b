#include "db/caller.h"

#include "db/catalogue.h"

namespace vts::db {

Result runAsCaller(Connection& connection, const std::string& userId, const Statement& statement) {
  static const std::string kIdentity =
      std::string("select set_config('role', '") + kApiRole + "', true), set_config('request.user_id', $1, true)";
  return connection.pipeline({Statement{kIdentity, {userId}}, statement});
}

}  // namespace vts::db
