/*
 * Brings a database schema up to date from a list of named SQL scripts, and checks the role that
 * owns it. A run takes one advisory lock, reads the recorded names and checksums into a map, and
 * then decides from that map whether a script is skipped, given its checksum, refused or run.
 */
#include "db/migrations.h"

#include <map>

#include "util/crypto.h"

namespace vts::db {

namespace {
constexpr const char* kLockKey = "724100117";
}

void checkOwnerRole(Connection& connection) {
  auto result = connection.exec("select rolsuper or rolbypassrls from pg_roles where rolname = current_user");
  // A missing row is refused just like a false flag.
  if (result.rows() != 1 || !result.flag(0, 0)) {
    throw DbError("42501",
                  "the database role of VANTOREL_DB must be a superuser or have BYPASSRLS: it owns the schema and "
                  "the access functions that read past the row rules");
  }
}

std::vector<std::string> applyMigrations(Connection& connection, const std::vector<Migration>& migrations) {
  // A session lock, unlike a transaction one, outlives the commits and rollbacks below, so both
  // ways out have to release it. Taking it before the records are read keeps the map from going
  // stale.
  connection.exec(std::string("select pg_advisory_lock(") + kLockKey + ")");
  std::vector<std::string> applied;
  try {
    connection.execScript(
        "create table if not exists public.schema_migrations ("
        " name text primary key, applied_at timestamptz not null default now());"
        "alter table public.schema_migrations add column if not exists checksum text");
    std::map<std::string, std::string> done;  // name, checksum ("" when recorded before checksums)
    auto result = connection.exec("select name, coalesce(checksum, '') from public.schema_migrations");
    for (int i = 0; i < result.rows(); ++i) done.emplace(result.text(i, 0), result.text(i, 1));
    for (const auto& migration : migrations) {
      const std::string checksum = migrationChecksum(migration.sql);
      auto found = done.find(migration.name);
      if (found != done.end()) {
        // With nothing to compare against, the current text is accepted as the one applied.
        if (found->second.empty()) {
          connection.exec("update public.schema_migrations set checksum = $2 where name = $1",
                          {migration.name, checksum});
        } else if (found->second != checksum) {
          throw DbError("XX000", "migration " + migration.name +
                                     " was changed after it was applied; add a new migration instead of editing it");
        }
        continue;
      }
      connection.execScript("begin");
      try {
        connection.execScript(migration.sql);
        // Sharing the script's transaction, the record exists exactly when the script's changes
        // do; a script with a commit of its own would break that.
        connection.exec("insert into public.schema_migrations (name, checksum) values ($1, $2)",
                        {migration.name, checksum});
        connection.execScript("commit");
      } catch (const DbError& error) {
        // Until this runs, PostgreSQL refuses further statements in the failed transaction, the
        // unlock below included.
        connection.execScript("rollback");
        throw DbError(error.sqlstate, "migration " + migration.name + " failed: " + error.message, error.detail,
                      error.hint);
      }
      applied.push_back(migration.name);
    }
  } catch (...) {
    connection.exec(std::string("select pg_advisory_unlock(") + kLockKey + ")");
    throw;
  }
  connection.exec(std::string("select pg_advisory_unlock(") + kLockKey + ")");
  return applied;
}

std::string migrationChecksum(std::string_view sql) { return sha256Hex(sql); }

}  // namespace vts::db
