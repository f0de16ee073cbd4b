/*
 * Runs the auth controller's commands in a provider container over a scripted repository. A
 * command moves the controller's state to loading and then to done or an error, while its future
 * carries the result; the tests compare both. Sign-up also drives the fresh flag and the welcome
 * mail. Two subscriptions keep the watched providers alive between reads.
 */
#include "features/auth/presentation/auth_controller.h"

#include <gtest/gtest.h>

#include "features/auth/data/local_auth_repository.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/domain/current_user.h"
#include "platform/async/wait_for.h"
#include "platform/config/app_config.h"
#include "platform/state/state.h"

namespace vt {
namespace {

// The local repository, with a sign-up that signs in at once when asked and a
// welcome mail that can fail; counts the welcome mails.
class ScriptedAuthRepository : public LocalAuthRepository {
 public:
  bool signUpSignsIn = false;
  bool welcomeFails = false;
  int welcomeMails = 0;
  // While set, signOut answers with this completer's future and skips the base class, so the test
  // decides when the command ends and with what result.
  std::optional<Completer<void>> slowSignOut;

  Future<std::optional<AppUser>> signUp(QString email, QString name, QString password, QString phone) override {
    if (!signUpSignsIn) return LocalAuthRepository::signUp(email, name, password, phone);
    // A user in the answer means signed in at once; an empty answer means a code is still needed.
    // The base class is not called on this path.
    return Future<std::optional<AppUser>>::value(AppUser{.id = QStringLiteral("u-new"), .email = email});
  }
  Future<void> sendWelcomeMail() override {
    // Counted before the failure check, so a mail that fails counts too.
    ++welcomeMails;
    if (welcomeFails) return Future<void>::error(std::make_exception_ptr(std::runtime_error("mail down")));
    return Future<void>::value();
  }
  Future<void> signOut() override {
    if (slowSignOut) return slowSignOut->future();
    return LocalAuthRepository::signOut();
  }
};

class AuthControllerTest : public testing::Test {
 protected:
  std::shared_ptr<ScriptedAuthRepository> repository = std::make_shared<ScriptedAuthRepository>();
  // Member order matters: the container takes the repository, and the subscriptions below,
  // declared later, are destroyed before the container.
  ProviderContainer container{{authRepositoryProvider.overrideWithValue(repository)}};
  Subscription watching = container.listen(authControllerProvider, [](const auto*, const auto&) {});
  Subscription followingUser = container.listen(currentUserProvider, [](const auto*, const auto&) {});

  AuthController& controller() { return container.notifier(authControllerProvider); }
  const AsyncValue<void>& state() { return container.read(authControllerProvider); }
  bool fresh() { return container.read(freshSignUpProvider); }
  // Rethrows the stored error to read its failure. Without an error the result is empty; an
  // exception of another type is not caught and fails the test.
  std::optional<AuthFailure> failure() {
    try {
      if (state().hasError()) std::rethrow_exception(state().error());
    } catch (const AuthException& error) {
      return error.failure();
    }
    return std::nullopt;
  }
};

TEST_F(AuthControllerTest, ACommandShowsLoadingThenDoneOrTheFailure) {
  EXPECT_FALSE(state().isLoading());
  EXPECT_FALSE(state().hasError());
  EXPECT_FALSE(waitFor(controller().signIn("demo@nowhere", "wrong")));
  EXPECT_EQ(failure(), AuthFailure::invalidCredentials);

  EXPECT_TRUE(waitFor(controller().signIn(AppConfig::demoEmail(), AppConfig::demoPassword())));
  EXPECT_FALSE(state().hasError());
  // Lets the signed-in user reach currentUserProvider before the optional is dereferenced.
  drainEvents();
  EXPECT_EQ(container.read(currentUserProvider)->email, AppConfig::demoEmail());
  repository->slowSignOut.emplace();
  Future<bool> signingOut = controller().signOut();
  // The completer is still open, so the command can be seen halfway.
  EXPECT_TRUE(state().isLoading());
  repository->slowSignOut->complete();
  EXPECT_TRUE(waitFor(signingOut));
  EXPECT_FALSE(state().isLoading());
}

TEST_F(AuthControllerTest, SignUpThatNeedsACodeKeepsTheFreshFlagAndSendsNoMail) {
  EXPECT_EQ(waitFor(controller().signUp("new@example.com", "Arben", "secret12", "")), SignUpOutcome::needsCode);
  EXPECT_FALSE(state().hasError());
  EXPECT_TRUE(fresh());
  EXPECT_EQ(repository->welcomeMails, 0);

  // A wrong code lowers the flag that sign-up raised; the right code below raises it again and
  // sends the one mail.
  EXPECT_FALSE(waitFor(controller().verifySignUpCode("new@example.com", "000000")));
  EXPECT_EQ(failure(), AuthFailure::invalidCode);
  EXPECT_FALSE(fresh());
  EXPECT_EQ(repository->welcomeMails, 0);

  repository->welcomeFails = true;  // never decides the result
  EXPECT_TRUE(waitFor(controller().verifySignUpCode("new@example.com", AppConfig::demoSignUpCode())));
  EXPECT_TRUE(fresh());
  EXPECT_EQ(repository->welcomeMails, 1);
}

TEST_F(AuthControllerTest, SignUpOutcomes) {
  // The demo address already has an account in the local repository, so this sign-up fails and
  // leaves the flag down.
  EXPECT_EQ(waitFor(controller().signUp(AppConfig::demoEmail(), "X", "secret12", "")), SignUpOutcome::failed);
  EXPECT_EQ(failure(), AuthFailure::emailAlreadyUsed);
  EXPECT_FALSE(fresh());

  repository->signUpSignsIn = true;
  repository->welcomeFails = true;
  EXPECT_EQ(waitFor(controller().signUp("a@example.com", "A", "secret12", "")), SignUpOutcome::signedIn);
  EXPECT_EQ(repository->welcomeMails, 1);
  EXPECT_TRUE(fresh());
  EXPECT_FALSE(state().hasError());
}

TEST_F(AuthControllerTest, ACommandOutlivesItsScreenWithoutTouchingALaterController) {
  repository->slowSignOut.emplace();
  Future<bool> signingOut = controller().signOut();
  watching.cancel();  // the screen closes: the controller goes
  drainEvents();
  Subscription again = container.listen(authControllerProvider, [](const auto*, const auto&) {});
  EXPECT_FALSE(state().isLoading());  // a new controller, done
  // The old command fails only after the new controller exists. Its future still resolves to
  // false, but the error must not appear in the new state.
  repository->slowSignOut->completeError(std::make_exception_ptr(std::runtime_error("offline")));
  EXPECT_FALSE(waitFor(signingOut));
  EXPECT_FALSE(state().hasError());
}

}  // namespace
}  // namespace vt
