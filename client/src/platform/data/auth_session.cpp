/*
 * Turns the authentication service's JSON into users and sessions and back again. Parsing either
 * returns an object with its required fields filled or throws, so callers never receive a
 * half-read session.
 */
#include "platform/data/auth_session.h"

#include <stdexcept>

#include "platform/data/column_values.h"

namespace vt {
namespace {

// Zero stands for a missing or non-numeric field, which lets the caller fall back.
qint64 secondsAt(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return 0;
  return found->get<qint64>();
}

}  // namespace

AuthUser AuthUser::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("a user must be a JSON object");
  AuthUser user{textAt(json, "id"), textAt(json, "email"), json};
  if (user.id.isEmpty()) throw std::invalid_argument("a user needs an id");
  return user;
}

Session Session::fromJson(const Json& json, const QDateTime& now) {
  if (!json.is_object()) throw std::invalid_argument("a session must be a JSON object");
  Session session;
  session.accessToken = textAt(json, "access_token");
  session.refreshToken = textAt(json, "refresh_token");
  const QString tokenType = textAt(json, "token_type");
  if (!tokenType.isEmpty()) session.tokenType = tokenType;
  session.expiresIn = secondsAt(json, "expires_in");
  session.expiresAt = secondsAt(json, "expires_at");
  // With now at 1000 and expires_in of 3600, the session expires at 4600. If both fields are
  // missing, it counts as expired at once.
  if (session.expiresAt == 0) session.expiresAt = now.toSecsSinceEpoch() + session.expiresIn;
  auto user = json.find("user");
  // A user without an id is skipped here, so the check below reports it together with missing
  // tokens.
  if (user != json.end() && user->is_object() && !textAt(*user, "id").isEmpty()) session.user = AuthUser::fromJson(*user);
  if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.user.id.isEmpty())
    throw std::invalid_argument("a session needs an access token, a refresh token and a user");
  return session;
}

Json Session::toJson() const {
  // Writes the computed expires_at, so reading the session back later does not restart its
  // lifetime.
  return Json{{"access_token", accessToken.toStdString()},
              {"token_type", tokenType.toStdString()},
              {"expires_in", expiresIn},
              {"expires_at", expiresAt},
              {"refresh_token", refreshToken.toStdString()},
              {"user", user.json}};
}

}  // namespace vt
