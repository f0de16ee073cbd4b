/*
 * Issues and redeems the short codes and link tokens, storing a keyed hash in place of the value.
 * Issuing hashes the value and upserts it through store; redeeming hashes what the user presents
 * and deletes the matching row, so a value works once. The functions run on the caller's
 * connection and do not commit, so a caller that throws after a failed check must commit first to
 * keep the counted attempt.
 */
#include "auth/one_time_tokens.h"

#include <sodium.h>

#include <cstdio>

#include "util/crypto.h"

namespace vts {

// With purpose and user id in the input, the same six digits give different hashes for two
// accounts or two purposes.
std::string OneTimeTokens::hashOf(const std::string& purpose, const std::string& userId,
                                  const std::string& value) const {
  return hexEncode(hmacSha256(secret_, "one-time:" + purpose + ":" + userId + ":" + value));
}

void OneTimeTokens::store(db::Connection& connection, const std::string& userId, const std::string& purpose,
                          const std::string& hash) const {
  connection.exec(
      "insert into auth.one_time_tokens (user_id, purpose, token_hash, expires_at)"
      " values ($1, $2, $3, now() + make_interval(secs => $4::integer))"
      " on conflict (user_id, purpose) do update set token_hash = excluded.token_hash,"
      "   created_at = now(), expires_at = excluded.expires_at, failed_attempts = 0",
      {userId, purpose, hash, std::to_string(lifeSeconds_)});
}

std::string OneTimeTokens::issueCode(db::Connection& connection, const std::string& userId,
                                     const std::string& purpose) const {
  randomBytes(0);  // makes sure libsodium is ready
  char code[8];
  // Drawn evenly from 0 to 999999 and padded with zeros, so 42 becomes "000042"; six digits and
  // the terminator fit the buffer.
  std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(randombytes_uniform(1000000)));
  store(connection, userId, purpose, hashOf(purpose, userId, code));
  return code;
}

std::string OneTimeTokens::issueLinkToken(db::Connection& connection, const std::string& userId,
                                          const std::string& purpose) const {
  const std::string token = base64UrlEncode(randomBytes(32));
  // Hashed without the user id, because spendLinkToken has to find the row from the token and
  // purpose.
  store(connection, userId, purpose, hashOf(purpose, "", token));
  return token;
}

bool OneTimeTokens::issuedWithin(db::Connection& connection, const std::string& userId, const std::string& purpose,
                                 int seconds) {
  auto result = connection.exec(
      "select 1 from auth.one_time_tokens where user_id = $1 and purpose = $2"
      "   and created_at > now() - make_interval(secs => $3::integer)",
      {userId, purpose, std::to_string(seconds)});
  return result.rows() > 0;
}

OneTimeTokens::Outcome OneTimeTokens::checkCode(db::Connection& connection, const std::string& userId,
                                                const std::string& purpose, const std::string& code,
                                                int attemptLimit) const {
  auto entry = connection.exec(
      "select token_hash, expires_at <= now(), failed_attempts from auth.one_time_tokens"
      " where user_id = $1 and purpose = $2 for update",
      {userId, purpose});
  if (entry.rows() == 0) return Outcome::wrong;
  // Tested before expiry and before the code. With a limit of 5, the fifth wrong code still
  // answers wrong, and from the sixth try on even the right one answers locked.
  if (entry.number(0, 2) >= attemptLimit) return Outcome::locked;
  if (entry.flag(0, 1)) return Outcome::expired;
  // The comparison time does not reveal how much of the hash matched.
  if (!constantTimeEqual(entry.text(0, 0), hashOf(purpose, userId, code))) {
    connection.exec("update auth.one_time_tokens set failed_attempts = failed_attempts + 1"
                    " where user_id = $1 and purpose = $2",
                    {userId, purpose});
    return Outcome::wrong;
  }
  connection.exec("delete from auth.one_time_tokens where user_id = $1 and purpose = $2", {userId, purpose});
  return Outcome::accepted;
}

std::optional<OneTimeTokens::LinkUse> OneTimeTokens::spendLinkToken(db::Connection& connection,
                                                                    const std::string& purpose,
                                                                    const std::string& token) const {
  // Finding and deleting are one statement, so of two simultaneous uses just one gets the row.
  // Expired tokens are deleted too and reported through the flag.
  auto spent = connection.exec(
      "delete from auth.one_time_tokens where token_hash = $1 and purpose = $2"
      " returning user_id, expires_at <= now()",
      {hashOf(purpose, "", token), purpose});
  if (spent.rows() == 0) return std::nullopt;
  return LinkUse{spent.text(0, 0), spent.flag(0, 1)};
}

}  // namespace vts
