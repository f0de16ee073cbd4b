#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "features/auth/data/auth_repository.h"
#include "features/auth/data/fresh_sign_up.h"
#include "platform/async/future.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier_provider.h"

namespace vt {

enum class SignUpOutcome {
  // The registration signed the user in at once.
  signedIn,
  // The address must first be confirmed with the e-mailed code.
  needsCode,
  // The registration failed; the controller's state holds the error.
  failed,
};

// The one way screens run authentication and account commands. Its state is
// the last command's progress: done (also when new), loading, or the error a
// screen shows with authErrorMessage. No command throws: a failure is the
// error state and a false result. A command still gives its result after the
// controller was disposed, but no longer touches that controller's state.
class AuthController : public Notifier<AsyncValue<void>> {
 public:
  AsyncValue<void> build() override { return AsyncValue<void>::data(); }

  Future<bool> signIn(QString email, QString password);
  Future<SignUpOutcome> signUp(QString email, QString name, QString password, QString phone);
  Future<bool> verifySignUpCode(QString email, QString code);
  Future<bool> resendSignUpCode(QString email);
  Future<bool> signOut();
  Future<bool> updateFirmName(QString name);
  Future<bool> updateCredentials(std::optional<QString> email, std::optional<QString> password);
  Future<bool> updateName(QString name);
  Future<bool> updateReminders(bool reminderEmail, int reminderDays);
  Future<bool> deleteOwnAccount();

  // What a running command reaches after the controller may have gone.
  struct Scope {
    std::shared_ptr<AuthRepository> repository;
    std::function<void(bool)> setFreshSignUp;
  };

 private:
  Scope scope();
  Future<bool> run(const std::function<Future<void>(AuthRepository&)>& operation);
};

extern const NotifierProvider<AuthController> authControllerProvider;

}  // namespace vt
