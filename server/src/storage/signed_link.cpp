/*
 * Makes and checks link tokens of the form payload.signature, both parts in base64url. The
 * signature covers the encoded payload, so check() can verify it before decoding anything of the
 * claims.
 */
#include "storage/signed_link.h"

#include "util/crypto.h"
#include "util/json.h"

namespace vts {

SignedLinks::SignedLinks(const std::string& serverSecret) : key_(hmacSha256(serverSecret, "vantorel storage links")) {}

std::string SignedLinks::sign(const std::string& bucket, const std::string& path, long long expiresAt) const {
  const std::string payload = base64UrlEncode(Json{{"bucket", bucket}, {"path", path}, {"exp", expiresAt}}.dump());
  return payload + "." + base64UrlEncode(hmacSha256(key_, payload));
}

SignedLinks::Check SignedLinks::check(const std::string& token, const std::string& bucket, const std::string& path,
                                      long long now) const {
  // The base64url alphabet has no dot, so the first one ends the payload.
  const auto dot = token.find('.');
  if (dot == std::string::npos) return Check::invalid;
  const std::string payload = token.substr(0, dot);
  const auto signature = base64UrlDecode(std::string_view(token).substr(dot + 1));
  if (!signature || !constantTimeEqual(*signature, hmacSha256(key_, payload))) return Check::invalid;
  const auto text = base64UrlDecode(payload);
  if (!text) return Check::invalid;
  try {
    const Json claims = Json::parse(*text);
    // A claim of the wrong type makes value() throw, which the handler below turns into invalid.
    if (claims.value("bucket", "") != bucket || claims.value("path", "") != path) return Check::invalid;
    if (!claims.contains("exp") || !claims["exp"].is_number_integer()) return Check::invalid;
    // The expiry moment itself counts as expired: with exp 100, 99 is valid and 100 is not.
    return claims["exp"].get<long long>() <= now ? Check::expired : Check::valid;
  } catch (const Json::exception&) {
    return Check::invalid;
  }
}

}  // namespace vts
