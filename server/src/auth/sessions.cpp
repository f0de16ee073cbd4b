#include "auth/sessions.h"

#include "auth/session_cache.h"
#include "util/crypto.h"

namespace vts {

namespace {

// This instance asks the database again about the sessions it ends, even
// before the change commits: its next answer about them is then the
// database's, final once the change is. Other instances hear of the end from
// the database's announcement.
void endWhere(db::Connection& connection, const std::string& condition, const std::vector<db::Param>& params) {
  auto ended = connection.exec("update auth.sessions set ended_at = now() where ended_at is null and " + condition +
                                   " returning id",
                               params);
  for (int i = 0; i < ended.rows(); ++i) SessionCache::shared().forget(ended.text(i, 0));
  connection.exec(
      "update auth.refresh_tokens set spent_at = now()"
      " where spent_at is null and session_id in (select id from auth.sessions where ended_at is not null and " +
          condition + ")",
      params);
}

}  // namespace

std::string startSession(db::Connection& connection, const std::string& userId) {
  const std::string id = base64UrlEncode(randomBytes(16));
  connection.exec("insert into auth.sessions (id, user_id) values ($1, $2)", {id, userId});
  return id;
}

void endSession(db::Connection& connection, const std::string& userId, const std::string& sessionId) {
  endWhere(connection, "user_id = $1 and id = $2", {userId, sessionId});
}

void endOtherSessions(db::Connection& connection, const std::string& userId, const std::string& keepSessionId) {
  endWhere(connection, "user_id = $1 and id <> $2", {userId, keepSessionId});
}

bool authenticatedWithin(db::Connection& connection, const std::string& sessionId, int seconds) {
  auto session = connection.exec(
      "select authenticated_at > now() - make_interval(secs => $2::integer) from auth.sessions"
      " where id = $1 and ended_at is null",
      {sessionId, std::to_string(seconds)});
  return session.rows() > 0 && session.flag(0, 0);
}

}  // namespace vts
