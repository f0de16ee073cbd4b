/*
 * Signs and checks HS256 tokens made of three dot-separated base64url parts: header, payload and
 * signature. Both directions compute the HMAC over the encoded text before the last dot, so a
 * check never has to rebuild the JSON byte for byte. The header and claims are parsed only once
 * the signature matches, and a refused token is reported through TokenCheck's error text.
 */
#include "auth/access_token.h"

#include <chrono>

#include "util/crypto.h"
#include "util/json.h"

namespace vts {

namespace {

const std::string& encodedHeader() {
  static const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
  return header;
}

}  // namespace

long long unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string signAccessToken(const std::string& secret, const AccessClaims& claims) {
  Json payload = {{"sub", claims.userId},         {"email", claims.email}, {"session_id", claims.sessionId},
                  {"role", "authenticated"},      {"aud", "authenticated"}, {"iat", claims.issuedAt},
                  {"exp", claims.expiresAt}};
  std::string signingInput = encodedHeader() + "." + base64UrlEncode(payload.dump());
  return signingInput + "." + base64UrlEncode(hmacSha256(secret, signingInput));
}

TokenCheck verifyAccessToken(const std::string& secret, const std::string& token, long long now) {
  const TokenCheck invalid{std::nullopt, "JWT invalid"};
  const auto firstDot = token.find('.');
  const auto lastDot = token.rfind('.');
  // Equal positions mean a single dot, so "a.b" is refused here along with text that has none.
  if (firstDot == std::string::npos || firstDot == lastDot) return invalid;
  const std::string signingInput = token.substr(0, lastDot);
  auto signature = base64UrlDecode(std::string_view(token).substr(lastDot + 1));
  if (!signature || !constantTimeEqual(*signature, hmacSha256(secret, signingInput))) return invalid;
  auto header = base64UrlDecode(std::string_view(token).substr(0, firstDot));
  auto payload = base64UrlDecode(std::string_view(token).substr(firstDot + 1, lastDot - firstDot - 1));
  if (!header || !payload) return invalid;
  try {
    const Json head = Json::parse(*header);
    if (head.value("alg", "") != "HS256") return invalid;
    const Json body = Json::parse(*payload);
    if (!body.contains("sub") || !body["sub"].is_string() || !body.contains("exp") ||
        !body["exp"].is_number_integer()) {
      return invalid;
    }
    // An absent email, session_id or iat takes its default, but an email that is a number makes
    // value() throw, and the catch below turns that into "JWT invalid".
    AccessClaims claims{
        .userId = body["sub"].get<std::string>(),
        .email = body.value("email", ""),
        .sessionId = body.value("session_id", ""),
        .issuedAt = body.value("iat", 0LL),
        .expiresAt = body["exp"].get<long long>(),
    };
    // The expiry second itself counts as expired: with expiresAt 1000, a check at 999 passes and
    // one at 1000 does not.
    if (claims.expiresAt <= now) return {std::nullopt, "JWT expired"};
    return {claims, {}};
  } catch (const Json::exception&) {
    return invalid;
  }
}

}  // namespace vts
