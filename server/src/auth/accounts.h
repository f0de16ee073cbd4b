#pragma once

#include <optional>
#include <string>

#include "db/connection.h"
#include "util/json.h"

namespace vts {

struct NewAccount {
  std::string email;  // trimmed by the caller
  std::string password;
  Json metadata = Json::object();  // "name" becomes the profile's name
  bool confirmed = true;           // false: sign-in waits for the mailed code
};

// Sign-in accounts, on a connection acting as the server's own role. Every
// account gets its "profiles" row from the database when it is made.

// One address with a local part and a domain, no spaces, brackets or lists.
bool isPlainEmailAddress(const std::string& email);

// Adds an account and returns its id. Throws ApiError 422 "email_exists" when
// the address is taken (any letter case) and 422 "weak_password" when the
// password is shorter than `minimumPasswordLength`.
std::string createAccount(db::Connection& connection, const NewAccount& account, int minimumPasswordLength);

// The id of the account with this address (any letter case).
std::optional<std::string> accountIdByEmail(db::Connection& connection, const std::string& email);

// Throws ApiError 422 "weak_password" for a password shorter than the minimum.
void checkPasswordStrength(const std::string& password, int minimumPasswordLength);

// Replaces the password and ends every sign-in of the account but the
// session `keepSessionId` ("" ends them all).
void setAccountPassword(db::Connection& connection, const std::string& userId, const std::string& password,
                        int minimumPasswordLength, const std::string& keepSessionId = {});

}  // namespace vts
