#include "db/migrations.h"

#include <set>

namespace vts::db {

namespace {
constexpr const char* kLockKey = "724100117";
}

void checkOwnerRole(Connection& connection) {
  auto result = connection.exec("select rolsuper or rolbypassrls from pg_roles where rolname = current_user");
  if (result.rows() != 1 || !result.flag(0, 0)) {
    throw DbError("42501",
                  "the database role of VANTOREL_DB must be a superuser or have BYPASSRLS: it owns the schema and "
                  "the access functions that read past the row rules");
  }
}

std::vector<std::string> applyMigrations(Connection& connection, const std::vector<Migration>& migrations) {
  connection.exec(std::string("select pg_advisory_lock(") + kLockKey + ")");
  std::vector<std::string> applied;
  try {
    connection.execScript(
        "create table if not exists public.schema_migrations ("
        " name text primary key, applied_at timestamptz not null default now())");
    std::set<std::string> done;
    auto result = connection.exec("select name from public.schema_migrations");
    for (int i = 0; i < result.rows(); ++i) done.insert(result.text(i, 0));
    for (const auto& migration : migrations) {
      if (done.count(migration.name)) continue;
      connection.execScript("begin");
      try {
        connection.execScript(migration.sql);
        connection.exec("insert into public.schema_migrations (name) values ($1)", {migration.name});
        connection.execScript("commit");
      } catch (const DbError& error) {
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

}  // namespace vts::db
