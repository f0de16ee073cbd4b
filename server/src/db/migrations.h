#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace vts {

struct Migration {
  std::string name;  // NNN_name.sql
  std::string sql;
};

// The files of server/sql, compiled into the binary, in name order.
const std::vector<Migration>& embeddedMigrations();

namespace db {

// Applies, in order, every migration not yet recorded in schema_migrations,
// each in its own transaction together with its record and checksum.
// Concurrent starts wait for each other. Throws, applying nothing more, when
// an applied migration's text has changed since (a record made before
// checksums gets the current one). Returns the names applied now.
std::vector<std::string> applyMigrations(Connection& connection, const std::vector<Migration>& migrations);

// SHA-256 of a migration's text, hex.
std::string migrationChecksum(std::string_view sql);

// The server's database role owns the schema and must not be held back by
// the row rules it installs (superuser or BYPASSRLS); throws otherwise.
void checkOwnerRole(Connection& connection);

}  // namespace db
}  // namespace vts
