#pragma once

#include <optional>
#include <string>

#include "db/connection.h"

namespace vts {

// Codes typed by the user (six digits, checked per account) and tokens of
// mailed links (long and random, found by themselves). The database keeps
// only an HMAC of each under the server's secret, one live entry per account
// and purpose ("signup", "recovery", "email_change"); a new one replaces the
// old and starts its wrong-attempt count afresh.
class OneTimeTokens {
 public:
  OneTimeTokens(std::string secret, int lifeSeconds) : secret_(std::move(secret)), lifeSeconds_(lifeSeconds) {}

  // A new six-digit code for the account; returns it.
  std::string issueCode(db::Connection& connection, const std::string& userId, const std::string& purpose) const;
  // A new link token for the account; returns it.
  std::string issueLinkToken(db::Connection& connection, const std::string& userId, const std::string& purpose) const;

  // Whether the account's last code or token of `purpose` was made less than
  // `seconds` ago.
  static bool issuedWithin(db::Connection& connection, const std::string& userId, const std::string& purpose,
                           int seconds);

  enum class Outcome { accepted, wrong, expired, locked };

  // Checks a typed code (the entry is locked for update); a right code is
  // spent, a wrong one counted; after `attemptLimit` wrong codes the entry is
  // locked until a new code is issued.
  Outcome checkCode(db::Connection& connection, const std::string& userId, const std::string& purpose,
                    const std::string& code, int attemptLimit) const;

  struct LinkUse {
    std::string userId;
    bool expired = false;
  };
  // Spends a link token; nullopt when no live entry has it.
  std::optional<LinkUse> spendLinkToken(db::Connection& connection, const std::string& purpose,
                                        const std::string& token) const;

 private:
  std::string hashOf(const std::string& purpose, const std::string& userId, const std::string& value) const;
  void store(db::Connection& connection, const std::string& userId, const std::string& purpose,
             const std::string& hash) const;

  std::string secret_;
  int lifeSeconds_;
};

}  // namespace vts
