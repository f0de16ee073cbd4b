#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "auth/access_token.h"
#include "auth/one_time_tokens.h"
#include "auth/sign_in_limits.h"
#include "db/pool.h"
#include "db/transaction.h"
#include "util/json.h"

namespace vts {

struct AuthSettings {
  int accessTokenSeconds = 3600;
  SignInLimits signIn;
  int signUpsPerAddress = 10;       // sign-ups from one client address per hour
  int mailRequestsPerAddress = 30;  // code and link requests (resend, recover) from one client address per hour
  int mailsPerRecipient = 5;        // codes and links mailed to one address per hour
  int codeAttempts = 5;             // wrong codes before a code is locked
  int codeSeconds = 3600;           // life of a mailed code or link
  int resendSeconds = 30;           // least time between two mails of one kind to one address
  int passwordMinLength = 8;
  int reauthenticationSeconds = 600;  // a new password or address needs a session authenticated this recently
  int emailChangeUndoSeconds = 7 * 24 * 3600;  // life of the link mailed to the old address
  // Where a spent recovery or e-mail-change link leads, with the session in
  // the fragment, and the addresses a request's redirect_to may lie under.
  std::string linkTarget = "vantorel://auth/callback";
  std::vector<std::string> linkTargets{linkTarget};
  // Where a mailed invitation link leads, followed by "/<token>".
  std::string invitationTarget = "vantorel://ftesa";
  std::string publicUrl;  // this server as a mail's reader reaches it
};

// A link opened from a mail: where to send the browser next.
struct LinkOutcome {
  std::string location;
};

// Whether `password` matches the stored `hash`.
using PasswordCheck = std::function<bool(const std::string& hash, const std::string& password)>;

// Sign-up with a mailed code, password sign-in, refresh-token rotation,
// sign-out, password recovery and e-mail change through mailed links (the old
// address gets a link that undoes the change), and the user record
// (/auth/v1). Failures are thrown as ApiError.
class AuthService {
 public:
  AuthService(db::Pool& pool, std::string secret, AuthSettings settings, PasswordCheck checkPassword = {});

  Json signUp(const Json& body, const std::string& clientAddress);
  Json signInWithPassword(const Json& body, const std::string& clientAddress);
  Json refresh(const Json& body);
  // POST /verify: a typed sign-up code, or the token of a mailed link.
  Json verify(const Json& body, const std::string& clientAddress);
  // GET /verify: the mailed link itself; answers where to redirect. An
  // invitation's link ("invite") is not spent here: it leads on to the
  // program, which accepts the invitation with its token.
  LinkOutcome openLink(const std::string& type, const std::string& token, const std::string& redirectTo,
                       const std::string& clientAddress);
  void resend(const Json& body, const std::string& clientAddress);
  void recover(const Json& body, const std::string& clientAddress);
  void signOut(const AccessClaims& claims);
  Json updateUser(const AccessClaims& claims, const Json& body);

  // Verifies an access token and that its session has not ended. Tokens
  // already verified on this thread are known by their exact text and only
  // their expiry is checked again; whether a session is alive is kept for a
  // moment (SessionCache). Throws when the database cannot be asked.
  TokenCheck check(const std::string& token) const;

  // The statement that reads the caller's own user record as the caller, and
  // the record it read (user_not_found when there was none).
  static const std::string& ownUserRecordSql();
  static Json userRecordOf(const db::Result& result, const std::string& userId);

 private:
  enum class MailAllowance { allowed, tooSoon, tooMany };

  Json session(db::Connection& connection, const std::string& userId, const std::string& sessionId);
  Json newSession(db::Connection& connection, const std::string& userId);
  Json userRecord(db::Connection& connection, const std::string& userId);
  Json verifyCode(const std::string& email, const std::string& code, const std::string& clientAddress);
  Json spendLink(const std::string& type, const std::string& token, const std::string& clientAddress);
  void sendSignupCode(db::Connection& connection, const std::string& userId, const std::string& email);
  std::string linkTo(const std::string& type, const std::string& token, const std::string& redirectTo) const;
  std::string allowedRedirect(const std::string& requested) const;
  std::string issueEmailChangeUndo(db::Connection& connection, const std::string& userId, const std::string& oldEmail);
  std::string undoHash(const std::string& token) const;
  Json undoEmailChange(db::Connection& connection, db::Transaction& transaction, const std::string& clientAddress,
                       const std::string& token);
  void checkAddress(db::Connection& connection, const std::string& key);
  MailAllowance allowMail(db::Connection& connection, const std::string& purpose, const std::string& email);
  void requireMailAllowed(db::Connection& connection, const std::string& purpose, const std::string& email);
  TokenCheck verifiedToken(const std::string& token) const;
  bool sessionAlive(const AccessClaims& claims) const;

  db::Pool& pool_;
  std::uint64_t id_;  // tells this service's verified tokens from another's
  std::string secret_;
  AuthSettings settings_;
  OneTimeTokens tokens_;
  PasswordCheck checkPassword_;
  // Verified in place of an unknown account's hash, so that an unknown
  // address costs a sign-in as much as a known one.
  std::string dummyHash_;
};

}  // namespace vts
