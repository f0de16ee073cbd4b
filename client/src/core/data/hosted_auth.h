#pragma once

#include <QString>
#include <optional>

#include "core/async/future.h"
#include "core/async/stream.h"
#include "core/data/auth_session.h"
#include "core/data/json.h"

namespace vt {

// What the authentication service answered to a sign-up or a code: the user,
// and a session when the user is signed in by it.
struct AuthAnswer {
  std::optional<AuthUser> user;
  std::optional<Session> session;
};

// The kind of a one-time code: confirming a new account's address, or
// signing in to set a new password.
enum class OtpType { signup, recovery };

// The authentication service as the auth repository uses it. HostedClient is
// the implementation; tests stand in for it. Failures of the service arrive
// as AuthError, missing answers as TransportError.
class HostedAuth {
 public:
  virtual ~HostedAuth() = default;

  // Every new listener first hears the latest event (initialSession at
  // start), then every event after it.
  virtual Stream<AuthState> authStateChanges() = 0;
  virtual Future<Session> signInWithPassword(const QString& email, const QString& password) = 0;
  // Registers the address with `metadata` as the user's metadata. The answer
  // has a session only when no confirmation code is needed; an address that
  // is already registered answers a user without identities.
  virtual Future<AuthAnswer> signUp(const QString& email, const QString& password, const Json& metadata) = 0;
  // Signs in with an e-mailed code (passwordRecovery for a recovery code).
  virtual Future<AuthAnswer> verifyOtp(OtpType type, const QString& email, const QString& code) = 0;
  // Mails a new code of that kind.
  virtual Future<void> resendOtp(OtpType type, const QString& email) = 0;
  // Mails a password-reset message whose link leads back to `redirectTo`.
  virtual Future<void> resetPasswordForEmail(const QString& email, const QString& redirectTo) = 0;
  // Changes the signed-in user ("email", "password", "data"); announces
  // userUpdated.
  virtual Future<AuthUser> updateUser(const Json& attributes) = 0;
  virtual Future<void> signOut() = 0;
};

}  // namespace vt
