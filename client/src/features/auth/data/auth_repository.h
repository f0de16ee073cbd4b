#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "features/auth/domain/app_user.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"

namespace vt {

// Who is signed in, and the commands that sign up, sign in, confirm an
// address, recover a password and change or delete the account.
// Authentication failures arrive as AuthException; other failures (a profile
// write, a server function) rise unchanged.
class AuthRepository {
 public:
  virtual ~AuthRepository() = default;

  // The signed-in user or none: first the value last announced, then every
  // change. Each call gives a new stream; any number may be open.
  virtual Stream<std::optional<AppUser>> authStateChanges() = 0;

  virtual Future<AppUser> signIn(QString email, QString password) = 0;
  // None when the address must first be confirmed with an e-mailed code.
  virtual Future<std::optional<AppUser>> signUp(QString email, QString name, QString password, QString phone) = 0;
  virtual Future<AppUser> verifySignUpCode(QString email, QString code) = 0;
  virtual Future<void> resendSignUpCode(QString email) = 0;
  virtual Future<void> requestPasswordReset(QString email) = 0;
  // Replaces the signed-in user's password and ends the recovery.
  virtual Future<void> updatePassword(QString password) = 0;
  virtual void clearRecovery() = 0;
  // True while the session came from a password-recovery link.
  virtual bool isRecovering() const = 0;
  virtual Future<void> signOut() = 0;
  // A missing or empty value leaves that credential as it is.
  virtual Future<void> updateCredentials(std::optional<QString> email, std::optional<QString> password) = 0;
  virtual Future<void> updateName(QString name) = 0;
  virtual Future<void> updateReminders(bool reminderEmail, int reminderDays) = 0;
  virtual Future<void> updateFirmName(QString name) = 0;
  virtual Future<void> sendWelcomeMail() = 0;
  // The account is gone and the user signed out afterwards.
  virtual Future<void> deleteOwnAccount() = 0;
  // Ends the user streams.
  virtual void dispose() = 0;
};

// The hosted repository on the hosted build, else a local one; kept for the
// whole run and disposed with the container.
extern const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;

}  // namespace vt
