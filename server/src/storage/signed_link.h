#pragma once

#include <optional>
#include <string>

namespace vts {

// Tokens of signed download links: bucket, path and expiry, signed with
// HMAC-SHA256 under a key of their own derived from the server's secret (so
// that no access token can pass for one, nor one for an access token).
class SignedLinks {
 public:
  explicit SignedLinks(const std::string& serverSecret);

  std::string sign(const std::string& bucket, const std::string& path, long long expiresAt) const;

  enum class Check { valid, invalid, expired };
  // Whether `token` was signed for exactly this object and is still valid at `now`.
  Check check(const std::string& token, const std::string& bucket, const std::string& path, long long now) const;

 private:
  std::string key_;
};

}  // namespace vts
