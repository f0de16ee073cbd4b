#pragma once

#include <QString>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/auth_session.h"
#include "platform/data/json.h"

namespace vt {

// What the authentication service answered to a sign-up or a code: the user,
// and a session when the user is signed in by it.
struct AuthAnswer {
  std::optional<AuthUser> user;
  std::optional<Session> session;
};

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
  // Confirms a new account's address with its e-mailed code and signs in.
  virtual Future<AuthAnswer> verifySignUpCode(const QString& email, const QString& code) = 0;
  // Mails a new sign-up code.
  virtual Future<void> resendSignUpCode(const QString& email) = 0;
  // Mails a password-reset message whose link leads back to `redirectTo`.
  virtual Future<void> resetPasswordForEmail(const QString& email, const QString& redirectTo) = 0;
  // Changes the signed-in user ("email", "password", "data"); announces
  // userUpdated.
  virtual Future<AuthUser> updateUser(const Json& attributes) = 0;
  virtual Future<void> signOut() = 0;
};

}  // namespace vt
