#include "auth/auth_service.h"

#include <array>
#include <atomic>

#include "auth/password.h"
#include "auth/rate_limit.h"
#include "auth/request_fields.h"
#include "db/transaction.h"
#include "http/api_error.h"
#include "util/crypto.h"

namespace vts {

namespace {

ApiError invalidCredentials() { return ApiError(400, "invalid_credentials", "Invalid login credentials"); }

ApiError tooManyAttempts() {
  return ApiError(429, "over_request_rate_limit", "Too many sign-in attempts. Try again later.");
}

std::string newRefreshToken() { return base64UrlEncode(randomBytes(32)); }

// A client sends the same access token with every request until it renews
// it, and checking its signature and reading its claims costs more than the
// rest of a small read; so each thread keeps the last few it verified.
struct VerifiedToken {
  std::uint64_t service = 0;
  std::string token;
  AccessClaims claims;
};
constexpr std::size_t kVerifiedPerThread = 16;
std::atomic<std::uint64_t> nextServiceId{1};

}  // namespace

AuthService::AuthService(db::Pool& pool, std::string secret, AuthSettings settings)
    : pool_(pool), id_(nextServiceId++), secret_(std::move(secret)), settings_(std::move(settings)),
      tokens_(secret_, settings_.codeSeconds) {}

void AuthService::checkAddress(db::Connection& connection, const std::string& key) {
  if (overLimit(connection, key, settings_.addressAttempts, settings_.signInWindowSeconds)) throw tooManyAttempts();
}

TokenCheck AuthService::check(const std::string& token) const {
  thread_local std::array<VerifiedToken, kVerifiedPerThread> verified;
  thread_local std::size_t nextSlot = 0;
  const long long now = unixNow();
  for (const auto& entry : verified) {
    if (entry.service != id_ || entry.token != token) continue;
    if (entry.claims.expiresAt <= now) return {std::nullopt, "JWT expired"};
    return {entry.claims, {}};
  }
  TokenCheck check = verifyAccessToken(secret_, token, now);
  if (check.claims) verified[nextSlot++ % kVerifiedPerThread] = {id_, token, *check.claims};
  return check;
}

Json AuthService::userRecord(db::Connection& connection, const std::string& userId) {
  auto result = connection.exec(
      "select id, email, to_json(created_at) #>> '{}', user_metadata::text, to_json(email_confirmed_at) #>> '{}',"
      "       pending_email"
      "  from auth.users where id = $1",
      {userId});
  if (result.rows() == 0) throw ApiError(404, "user_not_found", "User not found");
  Json user = Json::object();
  user["id"] = result.text(0, 0);
  user["email"] = result.text(0, 1);
  user["created_at"] = result.text(0, 2);
  user["email_confirmed_at"] = result.isNull(0, 4) ? Json(nullptr) : Json(result.text(0, 4));
  if (!result.isNull(0, 5)) user["new_email"] = result.text(0, 5);
  user["user_metadata"] = Json::parse(result.text(0, 3));
  user["identities"] = Json::array({Json{{"id", userId},
                                         {"user_id", userId},
                                         {"provider", "email"},
                                         {"identity_data", {{"sub", userId}, {"email", user["email"]}}}}});
  return user;
}

Json AuthService::session(db::Connection& connection, const std::string& userId, const std::string& sessionId) {
  Json user = userRecord(connection, userId);
  const std::string refreshToken = newRefreshToken();
  connection.exec("insert into auth.refresh_tokens (token_hash, user_id, session_id) values ($1, $2, $3)",
                  {sha256Hex(refreshToken), userId, sessionId});
  const long long now = unixNow();
  AccessClaims claims{.userId = userId,
                      .email = user["email"].get<std::string>(),
                      .sessionId = sessionId,
                      .issuedAt = now,
                      .expiresAt = now + settings_.accessTokenSeconds};
  Json out = Json::object();
  out["access_token"] = signAccessToken(secret_, claims);
  out["token_type"] = "bearer";
  out["expires_in"] = settings_.accessTokenSeconds;
  out["expires_at"] = claims.expiresAt;
  out["refresh_token"] = refreshToken;
  out["user"] = std::move(user);
  return out;
}

Json AuthService::newSession(db::Connection& connection, const std::string& userId) {
  return session(connection, userId, base64UrlEncode(randomBytes(16)));
}

Json AuthService::signInWithPassword(const Json& body, const std::string& clientAddress) {
  const std::string email = trimmed(textField(body, "email"));
  const std::string password = textField(body, "password");
  const std::string addressKey = "sign-in:address:" + clientAddress;
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  checkAddress(*connection, addressKey);
  auto account = connection->exec(
      "select id, password_hash,"
      "       sign_in_window_start is not null"
      "         and sign_in_window_start > now() - make_interval(secs => $2) as window_open,"
      "       failed_sign_ins, email_confirmed_at is not null"
      "  from auth.users where lower(email) = lower($1) for update",
      {email, std::to_string(settings_.signInWindowSeconds)});
  if (account.rows() == 0) {
    countHit(*connection, addressKey, settings_.signInWindowSeconds);
    transaction.commit();
    throw invalidCredentials();
  }
  const std::string userId = account.text(0, 0);
  const bool windowOpen = account.flag(0, 2);
  if (windowOpen && account.number(0, 3) >= settings_.signInAttempts) throw tooManyAttempts();
  if (!verifyPassword(account.text(0, 1), password)) {
    countHit(*connection, addressKey, settings_.signInWindowSeconds);
    connection->exec(
        "update auth.users"
        "   set failed_sign_ins = case when $2 then failed_sign_ins + 1 else 1 end,"
        "       sign_in_window_start = case when $2 then sign_in_window_start else now() end"
        " where id = $1",
        {userId, std::string(windowOpen ? "true" : "false")});
    transaction.commit();
    throw invalidCredentials();
  }
  if (!account.flag(0, 4)) throw ApiError(400, "email_not_confirmed", "Email not confirmed");
  connection->exec("update auth.users set failed_sign_ins = 0, sign_in_window_start = null where id = $1", {userId});
  Json out = newSession(*connection, userId);
  transaction.commit();
  return out;
}

Json AuthService::refresh(const Json& body) {
  const std::string token = textField(body, "refresh_token");
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  auto spent = connection->exec(
      "update auth.refresh_tokens set spent_at = now()"
      " where token_hash = $1 and spent_at is null returning user_id, session_id",
      {sha256Hex(token)});
  if (spent.rows() == 0) {
    throw ApiError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
  }
  Json out = session(*connection, spent.text(0, 0), spent.text(0, 1));
  transaction.commit();
  return out;
}

void AuthService::signOut(const AccessClaims& claims) {
  auto connection = pool_.acquire();
  connection->exec(
      "update auth.refresh_tokens set spent_at = now()"
      " where user_id = $1 and session_id = $2 and spent_at is null",
      {claims.userId, claims.sessionId});
}

Json AuthService::user(const AccessClaims& claims) {
  auto connection = pool_.acquire();
  return userRecord(*connection, claims.userId);
}

}  // namespace vts
