#pragma once

#include <QDateTime>

#include "platform/data/auth_session.h"

namespace vt::test {

// A session as the authentication service sends it, expiring in an hour
// unless `expiresAt` (Unix seconds) says otherwise.
inline Json sessionJson(const char* accessToken, const char* refreshToken, qint64 expiresAt = 0) {
  const qint64 expiresIn = 3600;
  if (expiresAt == 0) expiresAt = QDateTime::currentSecsSinceEpoch() + expiresIn;
  return {{"access_token", accessToken},
          {"token_type", "bearer"},
          {"expires_in", expiresIn},
          {"expires_at", expiresAt},
          {"refresh_token", refreshToken},
          {"user",
           {{"id", "u-1"},
            {"email", "drita@example.com"},
            {"created_at", "2024-05-01T10:00:00Z"},
            {"user_metadata", {{"name", "Drita"}}}}}};
}

}  // namespace vt::test
