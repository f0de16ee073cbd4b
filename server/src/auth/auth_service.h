#pragma once

#include <cstdint>
#include <string>

#include "auth/access_token.h"
#include "db/pool.h"
#include "util/json.h"

namespace vts {

struct AuthSettings {
  int accessTokenSeconds = 3600;
  int signInAttempts = 10;       // failed sign-ins allowed per account within a window
  int signInWindowSeconds = 900;
};

// Password sign-in, refresh-token rotation, sign-out and the user record
// (/auth/v1). Failures are thrown as ApiError.
class AuthService {
 public:
  AuthService(db::Pool& pool, std::string secret, AuthSettings settings);

  Json signInWithPassword(const Json& body);
  Json refresh(const Json& body);
  void signOut(const AccessClaims& claims);
  Json user(const AccessClaims& claims);

  // Verifies an access token. Tokens already verified on this thread are
  // known by their exact text and only their expiry is checked again.
  TokenCheck check(const std::string& token) const;

 private:
  Json session(db::Connection& connection, const std::string& userId, const std::string& sessionId);
  Json userRecord(db::Connection& connection, const std::string& userId);

  db::Pool& pool_;
  std::uint64_t id_;  // tells this service's verified tokens from another's
  std::string secret_;
  AuthSettings settings_;
};

}  // namespace vts
