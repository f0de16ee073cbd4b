/*
 * Signs users in by password, renews and ends their sessions, and checks the access tokens that
 * requests carry. A password sign-in and a spent refresh token both lead to session(), which
 * stores a new refresh token's hash and signs an access token bound to the same session id. A
 * check first verifies the token, using a small per-thread store, and then asks whether its
 * session is still alive, going to the database only when the shared SessionCache has no answer.
 * Sign-in, renewal and sign-out each run in one transaction that has to be committed explicitly.
 */
#include "auth/auth_service.h"

#include <array>
#include <atomic>

#include "auth/password.h"
#include "auth/rate_limit.h"
#include "auth/request_fields.h"
#include "auth/session_cache.h"
#include "auth/sessions.h"
#include "db/transaction.h"
#include "api/api_error.h"
#include "util/crypto.h"

namespace vts {

namespace {

ApiError invalidCredentials() { return ApiError(400, "invalid_credentials", "Invalid login credentials"); }

ApiError tooManyAttempts() {
  return ApiError(429, "over_request_rate_limit", "Too many sign-in attempts. Try again later.");
}

std::string newRefreshToken() { return base64UrlEncode(randomBytes(32)); }

// "expired" tells a client to renew the token, which fails for an ended
// session and so signs the client out.
constexpr const char* kSessionEnded = "JWT expired: the session has ended";

// A client sends the same access token with every request until it renews
// it, and checking its signature and reading its claims costs more than the
// rest of a small read; so each thread keeps the last few it verified.
struct VerifiedToken {
  // The id of the AuthService that verified the token. The store belongs to the thread, not to a
  // service, so without this a token accepted under one secret would also be accepted by a service
  // with another. 0 marks an unused slot, as ids start at 1.
  std::uint64_t service = 0;
  std::string token;
  AccessClaims claims;
};
constexpr std::size_t kVerifiedPerThread = 16;
std::atomic<std::uint64_t> nextServiceId{1};

}  // namespace

// tokens_ is built from the members because the parameters have already been moved from, so
// secret_ and settings_ must be declared before tokens_ in the class. dummyHash_ is the hash of a
// random value that is kept nowhere.
AuthService::AuthService(db::Pool& pool, std::string secret, AuthSettings settings, PasswordCheck checkPassword)
    : pool_(pool), id_(nextServiceId++), secret_(std::move(secret)), settings_(std::move(settings)),
      tokens_(secret_, settings_.codeSeconds),
      checkPassword_(checkPassword ? std::move(checkPassword) : PasswordCheck(verifyPassword)),
      dummyHash_(hashPassword(base64UrlEncode(randomBytes(24)))) {}

void AuthService::checkAddress(db::Connection& connection, const std::string& key) {
  if (overLimit(connection, key, settings_.signIn.addressAttempts, settings_.signIn.windowSeconds)) {
    throw tooManyAttempts();
  }
}

// A good signature is not enough, because a session can end before its token expires. The session
// is looked up only for tokens that passed verification.
TokenCheck AuthService::check(const std::string& token) const {
  TokenCheck check = verifiedToken(token);
  if (check.claims && !sessionAlive(*check.claims)) return {std::nullopt, kSessionEnded};
  return check;
}

bool AuthService::sessionAlive(const AccessClaims& claims) const {
  // verifyAccessToken leaves sessionId empty when the claim is absent; such a token has no session
  // to look up and is refused.
  if (claims.sessionId.empty()) return false;
  SessionCache& sessions = SessionCache::shared();
  if (const auto known = sessions.alive(claims.sessionId)) return *known;
  // Every request with a token may come here, so a connection that broke
  // while idle (the database restarted) is not let fail it: the pool drops
  // it when it is given back, and the next one is tried.
  constexpr int kMostBrokenConnections = 64;
  for (int attempt = 1;; ++attempt) {
    // Acquired inside the loop, so a broken connection goes back to the pool before the next
    // attempt takes another.
    auto connection = pool_.acquire();
    try {
      auto found = connection->exec("select ended_at is null from auth.sessions where id = $1 and user_id = $2",
                                    {claims.sessionId, claims.userId});
      // An unknown session, or one belonging to another user, gives no row and counts as ended.
      // Both outcomes are cached.
      const bool alive = found.rows() > 0 && found.flag(0, 0);
      sessions.remember(claims.sessionId, alive);
      return alive;
    } catch (const db::DbError&) {
      // An error on a healthy connection is taken as the query's own and passed on at once. A
      // broken connection leads to another try, until the 64th attempt throws whatever it met.
      if (connection->healthy() || attempt == kMostBrokenConnections) throw;
    }
  }
}

TokenCheck AuthService::verifiedToken(const std::string& token) const {
  // Each thread has its own array and slot counter, so this const method can update them without a
  // lock.
  thread_local std::array<VerifiedToken, kVerifiedPerThread> verified;
  thread_local std::size_t nextSlot = 0;
  const long long now = unixNow();
  for (const auto& entry : verified) {
    if (entry.service != id_ || entry.token != token) continue;
    // A stored token may have expired since it was verified, so each hit compares the time again,
    // by the same rule as verifyAccessToken.
    if (entry.claims.expiresAt <= now) return {std::nullopt, "JWT expired"};
    return {entry.claims, {}};
  }
  TokenCheck check = verifyAccessToken(secret_, token, now);
  // Slots are reused in turn: the 17th token stored on a thread overwrites the first. Refused
  // tokens are not stored, so they push out no good ones.
  if (check.claims) verified[nextSlot++ % kVerifiedPerThread] = {id_, token, *check.claims};
  return check;
}

namespace {

// userRecordOf reads these columns by position, 0 for id up to 5 for pending_email, so a change of
// order must be made in both places. The #>> '{}' takes the JSON timestamp out as plain text,
// without its quotes.
constexpr const char* kUserColumns =
    "select id, email, to_json(created_at) #>> '{}', user_metadata::text, to_json(email_confirmed_at) #>> '{}',"
    "       pending_email";

}  // namespace

const std::string& AuthService::ownUserRecordSql() {
  static const std::string sql = std::string(kUserColumns) + " from access.own_user_record()";
  return sql;
}

Json AuthService::userRecordOf(const db::Result& result, const std::string& userId) {
  if (result.rows() == 0) throw ApiError(404, "user_not_found", "User not found");
  Json user = Json::object();
  user["id"] = result.text(0, 0);
  user["email"] = result.text(0, 1);
  user["created_at"] = result.text(0, 2);
  // An unconfirmed address is sent as an explicit null, while new_email is left out altogether
  // when no change is pending.
  user["email_confirmed_at"] = result.isNull(0, 4) ? Json(nullptr) : Json(result.text(0, 4));
  if (!result.isNull(0, 5)) user["new_email"] = result.text(0, 5);
  user["user_metadata"] = Json::parse(result.text(0, 3));
  user["identities"] = Json::array({Json{{"id", userId},
                                         {"user_id", userId},
                                         {"provider", "email"},
                                         {"identity_data", {{"sub", userId}, {"email", user["email"]}}}}});
  return user;
}

Json AuthService::userRecord(db::Connection& connection, const std::string& userId) {
  return userRecordOf(connection.exec(std::string(kUserColumns) + " from auth.users where id = $1", {userId}), userId);
}

// Issues a token pair for a session that already exists: newSession passes one it has just
// started, refresh the one its spent token belonged to. The user is read first, so a missing
// account throws 404 before any token is stored.
Json AuthService::session(db::Connection& connection, const std::string& userId, const std::string& sessionId) {
  Json user = userRecord(connection, userId);
  const std::string refreshToken = newRefreshToken();
  // Only the hash is stored; the token itself leaves in the reply and cannot be read back from the
  // table. refresh() hashes what the client sends to find the row.
  connection.exec("insert into auth.refresh_tokens (token_hash, user_id, session_id) values ($1, $2, $3)",
                  {sha256Hex(refreshToken), userId, sessionId});
  // Read once, so that iat and exp differ by exactly the configured lifetime: issued at 1000 with
  // 3600 seconds, the token expires at 4600.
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
  return session(connection, userId, startSession(connection, userId));
}

Json AuthService::signInWithPassword(const Json& body, const std::string& clientAddress) {
  const std::string email = trimmed(textField(body, "email"));
  const std::string password = textField(body, "password");
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  SignInGate gate(*connection, email, clientAddress, settings_.signIn);
  // Comes before the password check, so a blocked caller does not cost a hash computation.
  if (gate.mustWait()) throw tooManyAttempts();
  auto account = connection->exec(
      "select id, password_hash, email_confirmed_at is not null from auth.users where lower(email) = lower($1)",
      {email});
  const bool known = account.rows() > 0;
  // An unknown address is checked against a stand-in hash, so that its answer
  // takes as long as a wrong password's.
  const bool matches = checkPassword_(known ? account.text(0, 1) : dummyHash_, password);
  if (!known || !matches) {
    gate.failed();
    // Committed before the throw, since an uncommitted transaction would lose whatever the gate
    // wrote about this failure.
    transaction.commit();
    throw invalidCredentials();
  }
  // Reached only with the right password, so a caller without it gets the same answer for an
  // unconfirmed account as for an unknown one.
  if (!account.flag(0, 2)) throw ApiError(400, "email_not_confirmed", "Email not confirmed");
  gate.succeeded();
  Json out = newSession(*connection, account.text(0, 0));
  transaction.commit();
  return out;
}

Json AuthService::refresh(const Json& body) {
  const std::string token = textField(body, "refresh_token");
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  // One statement both tests and spends the token. When two requests bring the same token at once,
  // the second waits for the row, then finds spent_at set and gets nothing. Unknown, spent and
  // ended-session tokens all end in the same error.
  auto spent = connection->exec(
      "update auth.refresh_tokens r set spent_at = now() from auth.sessions s"
      " where r.token_hash = $1 and r.spent_at is null and s.id = r.session_id and s.ended_at is null"
      " returning r.user_id, r.session_id",
      {sha256Hex(token)});
  if (spent.rows() == 0) {
    throw ApiError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
  }
  // Runs before the commit, so if issuing the new pair fails, the old token has not been spent for
  // good.
  Json out = session(*connection, spent.text(0, 0), spent.text(0, 1));
  transaction.commit();
  return out;
}

// The access token itself stays correctly signed until its exp, which is why check() also asks
// about the session.
void AuthService::signOut(const AccessClaims& claims) {
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  endSession(*connection, claims.userId, claims.sessionId);
  transaction.commit();
}


}  // namespace vts
