#pragma once

#include <optional>
#include <string>

namespace vts {

// What a signed access token says about its bearer.
struct AccessClaims {
  std::string userId;     // sub
  std::string email;
  std::string sessionId;  // session_id: the sign-in the token belongs to
  long long issuedAt = 0;
  long long expiresAt = 0;
};

// An HS256 JWT with sub, email, session_id, role "authenticated", iat and exp.
std::string signAccessToken(const std::string& secret, const AccessClaims& claims);

struct TokenCheck {
  std::optional<AccessClaims> claims;
  std::string error;  // "JWT expired" or "JWT invalid" when claims is empty
};

TokenCheck verifyAccessToken(const std::string& secret, const std::string& token, long long now);

// Seconds since the epoch.
long long unixNow();

}  // namespace vts
