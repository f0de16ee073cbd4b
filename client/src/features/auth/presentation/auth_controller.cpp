/*
 * Runs the account commands for the screens and for other features, with runCommand() turning
 * their outcome into a bool. Sign-up and code check do more: they raise the fresh sign-up flag
 * first, lower it on failure and send the welcome mail once a user is signed in. The user himself
 * is not handed back; he arrives through the repository's stream. The free functions at the end
 * hold on to the controller while their command runs.
 */
#include "features/auth/presentation/auth_controller.h"

#include "features/auth/auth_commands.h"
#include "platform/data/data_log.h"
#include "platform/state/command.h"

namespace vt {
namespace {

// Drops the value but lets a failure through, so that commands returning a user fit run().
template <class T>
Future<void> completion(Future<T> work) {
  co_await work;
}

Future<void> keepResult(Future<std::optional<AppUser>> work, std::shared_ptr<std::optional<AppUser>> into) {
  *into = co_await work;
}

// The welcome mail never decides a command's result.
Future<void> sendWelcome(std::shared_ptr<AuthRepository> repository) {
  try {
    Future<void> sending = repository->sendWelcomeMail();
    co_await sending;
  } catch (...) {
    qCInfo(dataLog).noquote() << "The welcome mail was not sent:" << errorMessage(std::current_exception());
  }
}

// Works from its own Scope, so that it does not depend on the controller still being there when
// the registration ends.
Future<SignUpOutcome> afterSignUp(Future<bool> registering, std::shared_ptr<std::optional<AppUser>> user,
                                  AuthController::Scope scope) {
  const bool registered = co_await registering;
  if (!registered) {
    scope.setFreshSignUp(false);
    co_return SignUpOutcome::failed;
  }
  // The user may be read only now, as keepResult() fills him in while registering runs. The flag
  // stays raised, because the code check still follows.
  if (!*user) co_return SignUpOutcome::needsCode;
  // Waited for, so the outcome comes only after the mail was sent or has failed.
  Future<void> welcome = sendWelcome(scope.repository);
  co_await welcome;
  co_return SignUpOutcome::signedIn;
}

Future<bool> runVerification(Future<bool> verifying, AuthController::Scope scope) {
  const bool verified = co_await verifying;
  if (verified) {
    Future<void> welcome = sendWelcome(scope.repository);
    co_await welcome;
  } else {
    scope.setFreshSignUp(false);
  }
  co_return verified;
}

}  // namespace

AuthController::Scope AuthController::scope() {
  FreshSignUp& fresh = ref().notifier(freshSignUpProvider);
  return Scope{
      ref().read(authRepositoryProvider),
      [&fresh, alive = fresh.lifetimeToken()](bool value) {
        // The notifier is held by plain reference; the token tells whether it still exists, and a
        // late value is dropped when it does not.
        if (!alive.expired()) fresh.set(value);
      },
  };
}

Future<bool> AuthController::run(const std::function<Future<void>(AuthRepository&)>& operation) {
  std::shared_ptr<AuthRepository> repository = ref().read(authRepositoryProvider);
  // The operation is held by reference, and its captures live in the caller's frame, so
  // runCommand() must call it before returning. The repository methods take their arguments by
  // value and may go on after that.
  return runCommand(*this, [&operation, repository] { return operation(*repository); });
}

Future<bool> AuthController::signIn(QString email, QString password) {
  return run([&](AuthRepository& repository) { return completion(repository.signIn(email, password)); });
}

Future<SignUpOutcome> AuthController::signUp(QString email, QString name, QString password, QString phone) {
  Scope current = scope();
  // Raised before the command starts: the repository can announce the user while the command still
  // runs, and the redirect rule must then find the flag set.
  current.setFreshSignUp(true);
  // Shared by keepResult(), which writes it, and afterSignUp(), which reads it; both may outlive
  // this call.
  auto user = std::make_shared<std::optional<AppUser>>();
  std::shared_ptr<AuthRepository> repository = current.repository;
  Future<bool> registering =
      runCommand(*this, [&] { return keepResult(repository->signUp(email, name, password, phone), user); });
  return afterSignUp(std::move(registering), std::move(user), std::move(current));
}

Future<bool> AuthController::verifySignUpCode(QString email, QString code) {
  Scope current = scope();
  // Raised again, since an earlier failed try has lowered it.
  current.setFreshSignUp(true);
  Future<bool> verifying =
      run([&](AuthRepository& repository) { return completion(repository.verifySignUpCode(email, code)); });
  return runVerification(std::move(verifying), std::move(current));
}

Future<bool> AuthController::resendSignUpCode(QString email) {
  return run([&](AuthRepository& repository) { return repository.resendSignUpCode(email); });
}

Future<bool> AuthController::signOut() {
  return run([](AuthRepository& repository) { return repository.signOut(); });
}

Future<bool> AuthController::updateFirmName(QString name) {
  return run([&](AuthRepository& repository) { return repository.updateFirmName(name); });
}

Future<bool> AuthController::updateCredentials(std::optional<QString> email, std::optional<QString> password) {
  return run([&](AuthRepository& repository) { return repository.updateCredentials(email, password); });
}

Future<bool> AuthController::updateName(QString name) {
  return run([&](AuthRepository& repository) { return repository.updateName(name); });
}

Future<bool> AuthController::updateReminders(bool reminderEmail, int reminderDays) {
  return run([&](AuthRepository& repository) { return repository.updateReminders(reminderEmail, reminderDays); });
}

Future<bool> AuthController::deleteOwnAccount() {
  return run([](AuthRepository& repository) { return repository.deleteOwnAccount(); });
}

// Not kept alive, which is why held() below listens during a command.
const NotifierProvider<AuthController> authControllerProvider({.name = "authControllerProvider"});

bool watchAuthBusy(Watcher& watcher) { return watcher.watch(authControllerProvider).isLoading(); }

namespace {

Future<bool> held(ProviderContainer& container, std::function<Future<bool>(AuthController&)> command) {
  // Lives in the coroutine's frame until the command ends; without it the provider could be
  // released midway when no screen is watching.
  const Subscription holding = container.listen(authControllerProvider, {});
  Future<bool> running = command(container.notifier(authControllerProvider));
  co_return co_await running;
}

}  // namespace

Future<bool> signOutThroughAuth(ProviderContainer& container) {
  return held(container, [](AuthController& auth) { return auth.signOut(); });
}

Future<bool> updateFirmNameThroughAuth(ProviderContainer& container, QString name) {
  // The name is captured by value, since held() owns the command and may outlast this call.
  return held(container, [name](AuthController& auth) { return auth.updateFirmName(name); });
}

Future<bool> updateNameThroughAuth(ProviderContainer& container, QString name) {
  return held(container, [name](AuthController& auth) { return auth.updateName(name); });
}

Future<bool> updateCredentialsThroughAuth(ProviderContainer& container, std::optional<QString> email,
                                          std::optional<QString> password) {
  return held(container,
              [email, password](AuthController& auth) { return auth.updateCredentials(email, password); });
}

Future<bool> updateRemindersThroughAuth(ProviderContainer& container, bool reminderEmail, int reminderDays) {
  return held(container, [reminderEmail, reminderDays](AuthController& auth) {
    return auth.updateReminders(reminderEmail, reminderDays);
  });
}

Future<bool> signInThroughAuth(ProviderContainer& container, QString email, QString password) {
  return held(container, [email, password](AuthController& auth) { return auth.signIn(email, password); });
}

Future<bool> deleteOwnAccountThroughAuth(ProviderContainer& container) {
  return held(container, [](AuthController& auth) { return auth.deleteOwnAccount(); });
}

std::exception_ptr authFailure(ProviderContainer& container) {
  // Null tells that the controller's present state holds no error.
  const AsyncValue<void>& state = container.read(authControllerProvider);
  return state.hasError() ? state.error() : nullptr;
}

}  // namespace vt
