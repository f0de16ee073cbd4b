/*
 * Keeps one row of hits per key in auth.rate_limits and measures its window by the database's
 * clock. overLimit only reads the row and countHit only adds to it, for callers that count some
 * outcomes and not others; takeHit does both in one statement.
 */
#include "auth/rate_limit.h"

namespace vts {

bool overLimit(db::Connection& connection, const std::string& key, int limit, int windowSeconds) {
  auto result = connection.exec(
      "select hits >= $2::integer from auth.rate_limits"
      " where key = $1 and window_start > now() - make_interval(secs => $3::integer)",
      {key, std::to_string(limit), std::to_string(windowSeconds)});
  // A key without a row, or one whose window has run out, yields no row and so is under the limit.
  return result.rows() > 0 && result.flag(0, 0);
}

void countHit(db::Connection& connection, const std::string& key, int windowSeconds) {
  // Both case expressions see the row as it was before the update, so the count and the window
  // start restart together.
  connection.exec(
      "insert into auth.rate_limits as r (key, window_start, hits) values ($1, now(), 1)"
      " on conflict (key) do update set"
      "   hits = case when r.window_start > now() - make_interval(secs => $2::integer) then r.hits + 1 else 1 end,"
      "   window_start = case when r.window_start > now() - make_interval(secs => $2::integer)"
      "                       then r.window_start else now() end",
      {key, std::to_string(windowSeconds)});
}

bool takeHit(db::Connection& connection, const std::string& key, int limit, int windowSeconds) {
  // The conflict's row is locked before the condition is read, so the
  // condition sees every hit committed before.
  auto taken = connection.exec(
      "insert into auth.rate_limits as r (key, window_start, hits) values ($1, now(), 1)"
      " on conflict (key) do update set"
      "   hits = case when r.window_start > now() - make_interval(secs => $2::integer) then r.hits + 1 else 1 end,"
      "   window_start = case when r.window_start > now() - make_interval(secs => $2::integer)"
      "                       then r.window_start else now() end"
      " where r.window_start <= now() - make_interval(secs => $2::integer) or r.hits < $3::integer"
      " returning 1",
      {key, std::to_string(windowSeconds), std::to_string(limit)});
  // With a limit of 3, a fourth hit in the window fails the where clause, updates nothing and
  // returns no row.
  return taken.rows() > 0;
}

std::string addressKey(db::Connection& connection, const std::string& prefix, const std::string& email) {
  return connection.exec("select $1 || lower($2)", {prefix, email}).text(0, 0);
}

}  // namespace vts
