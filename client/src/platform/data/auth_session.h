#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/data/json.h"

namespace vt {

// The signed-in user as the authentication service describes him.
struct AuthUser {
  QString id;
  QString email;
  // The whole user object as the server sent it (user_metadata and the rest).
  Json json = Json::object();

  // The user object of the protocol. Throws std::invalid_argument without
  // an "id".
  static AuthUser fromJson(const Json& json);

  bool operator==(const AuthUser&) const = default;
};

// A signed-in session: the access token every request carries and the
// refresh token that buys the next one.
struct Session {
  QString accessToken;
  QString tokenType = QStringLiteral("bearer");
  qint64 expiresIn = 0;
  // Unix seconds.
  qint64 expiresAt = 0;
  QString refreshToken;
  AuthUser user;

  QDateTime expiry() const { return QDateTime::fromSecsSinceEpoch(expiresAt); }
  bool isExpired(const QDateTime& now = QDateTime::currentDateTimeUtc()) const { return now >= expiry(); }

  // The session object of the protocol. A missing "expires_at" is counted
  // from `now` and "expires_in". Throws std::invalid_argument when the
  // tokens or the user's id are missing.
  static Session fromJson(const Json& json, const QDateTime& now = QDateTime::currentDateTimeUtc());
  Json toJson() const;

  bool operator==(const Session&) const = default;
};

// passwordRecovery: signed in by a password-recovery code; userUpdated: the
// user's e-mail, password or metadata changed.
enum class AuthChangeEvent { initialSession, signedIn, signedOut, tokenRefreshed, userUpdated, passwordRecovery };

// One event of the authentication state: what happened and the session after
// it (none when signed out).
struct AuthState {
  AuthChangeEvent event;
  std::optional<Session> session;
};

}  // namespace vt
