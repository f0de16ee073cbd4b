/*
 * Creates sign-in accounts, finds them by address and replaces their passwords, all on a
 * connection the caller supplies. Nothing here begins or commits a transaction, so a caller that
 * needs several steps to stand or fall together has to open one around them. New and replacement
 * passwords go through the same length check before they are hashed.
 */
#include "auth/accounts.h"

#include "auth/password.h"
#include "auth/sessions.h"
#include "api/api_error.h"

namespace vts {

void checkPasswordStrength(const std::string& password, int minimumPasswordLength) {
  // Counts bytes, not letters: five letters of two UTF-8 bytes each have size 10 and meet a
  // minimum of 8.
  if (static_cast<int>(password.size()) < minimumPasswordLength) {
    throw ApiError(422, "weak_password",
                   "Password should be at least " + std::to_string(minimumPasswordLength) + " characters.");
  }
}

std::optional<std::string> accountIdByEmail(db::Connection& connection, const std::string& email) {
  auto result = connection.exec("select id from auth.users where lower(email) = lower($1)", {email});
  if (result.rows() == 0) return std::nullopt;
  return result.text(0, 0);
}

bool isPlainEmailAddress(const std::string& email) {
  const auto at = email.find('@');
  return at != std::string::npos && at != 0 && at + 1 != email.size() &&
         email.find_first_of(" \t\r\n<>,;\"") == std::string::npos;
}

std::string createAccount(db::Connection& connection, const NewAccount& account, int minimumPasswordLength) {
  if (!isPlainEmailAddress(account.email)) {
    throw ApiError(400, "validation_failed", "Unable to validate email address: invalid format");
  }
  checkPasswordStrength(account.password, minimumPasswordLength);
  // A taken address makes the insert return no row instead of raising an error, which would abort
  // the caller's transaction. No lookup comes first, so two sign-ups at once cannot both find the
  // address free. Without confirmation the case yields null, which signInWithPassword refuses.
  auto result = connection.exec(
      "insert into auth.users (email, password_hash, user_metadata, email_confirmed_at)"
      " values ($1, $2, $3::json, case when $4::boolean then now() end)"
      " on conflict do nothing returning id",
      {account.email, hashPassword(account.password), account.metadata.dump(),
       std::string(account.confirmed ? "true" : "false")});
  if (result.rows() == 0) {
    throw ApiError(422, "email_exists", "This email address is already registered");
  }
  return result.text(0, 0);
}

void setAccountPassword(db::Connection& connection, const std::string& userId, const std::string& password,
                        int minimumPasswordLength, const std::string& keepSessionId) {
  checkPasswordStrength(password, minimumPasswordLength);
  connection.exec("update auth.users set password_hash = $2 where id = $1", {userId, hashPassword(password)});
  endOtherSessions(connection, userId, keepSessionId);
}

}  // namespace vts
