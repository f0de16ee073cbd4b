/*
 * Checks the sign-in repository that works without a hosted service: its demo account, sign-up
 * with a code, profile changes and account deletion. Commands return futures, which waitFor turns
 * into a value or an exception. The user stream is recorded separately and needs drainEvents()
 * before it is looked at. Each test builds its own repository, and the order of steps within a
 * test matters, since later steps sign in to accounts that earlier ones made, changed or deleted.
 */
#include "features/auth/data/local_auth_repository.h"

#include <gtest/gtest.h>

#include "features/auth/data/demo_user.h"
#include "features/auth/domain/auth_failure.h"
#include "platform/async/wait_for.h"
#include "platform/config/app_config.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

// Turns a refused command into its failure so that it can be compared. The command has to wait for
// its future inside the call, or the exception would not reach this catch. A command that succeeds
// fails the test, and an exception of another type passes through.
AuthFailure failureOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const AuthException& error) {
    return error.failure();
  }
  ADD_FAILURE() << "no AuthException";
  return AuthFailure::unknown;
}

TEST(LocalAuthRepository, TheDemoUserSignsInWithTheExactPasswordOnly) {
  LocalAuthRepository repository;
  test::StreamRecorder<std::optional<AppUser>> users;
  auto listening = users.listenTo(repository.authStateChanges());
  // Spaces and upper case in the address are forgiven. The password is compared as typed: another
  // case or one trailing space is refused.
  const QString typed = QStringLiteral("  ") + AppConfig::demoEmail().toUpper() + QStringLiteral(" ");
  EXPECT_EQ(failureOf([&] { waitFor(repository.signIn(typed, AppConfig::demoPassword().toUpper())); }),
            AuthFailure::invalidCredentials);
  EXPECT_EQ(failureOf([&] { waitFor(repository.signIn(typed, AppConfig::demoPassword() + " ")); }),
            AuthFailure::invalidCredentials);
  const AppUser user = waitFor(repository.signIn(typed, AppConfig::demoPassword()));
  EXPECT_EQ(user, demoUser());
  EXPECT_EQ(user.id, "user-demo");
  EXPECT_EQ(user.teamId, "user-demo");
  // The two refused attempts must have announced nothing, which is why exactly two values are
  // expected.
  drainEvents();
  ASSERT_EQ(users.values.size(), 2u);  // none at start, then the user
  EXPECT_EQ(users.values[0], std::nullopt);
  EXPECT_EQ(users.values[1], user);
}

TEST(LocalAuthRepository, SignUpNeedsTheBuildsCodeAndMakesAUserWithAFirmOfHisOwn) {
  LocalAuthRepository repository;
  // The demo address counts as registered from the start, so signing up with it is refused at
  // once.
  EXPECT_EQ(failureOf([&] { waitFor(repository.signUp(AppConfig::demoEmail(), "X", "secret12", "")); }),
            AuthFailure::emailAlreadyUsed);
  // Even the right code is refused when no sign-up is pending for the address.
  EXPECT_EQ(failureOf([&] { waitFor(repository.verifySignUpCode("nobody@example.com", AppConfig::demoSignUpCode())); }),
            AuthFailure::invalidCode);

  // No user comes back yet: an empty result means that a code is still needed.
  EXPECT_EQ(waitFor(repository.signUp("New@Example.com", " First ", "first-pass", "044")), std::nullopt);
  // A second sign-up of the address replaces the pending name and password.
  EXPECT_EQ(waitFor(repository.signUp(" new@example.com", " Arben Gashi ", "second-pass", "")), std::nullopt);
  // A wrong code does not use up the pending sign-up, as the right one still works next. That call
  // also shows that address and code are trimmed.
  EXPECT_EQ(failureOf([&] { waitFor(repository.verifySignUpCode("new@example.com", "000000")); }),
            AuthFailure::invalidCode);
  const AppUser user = waitFor(repository.verifySignUpCode("NEW@example.com ", " " + AppConfig::demoSignUpCode() + " "));
  EXPECT_EQ(user.name, "Arben Gashi");
  EXPECT_EQ(user.email, "new@example.com");
  // A new user is his own team, so the two ids are the same.
  EXPECT_EQ(user.teamId, user.id);
  EXPECT_EQ(user.role, "accountant");
  // The code is spent.
  EXPECT_EQ(failureOf([&] { waitFor(repository.verifySignUpCode("new@example.com", AppConfig::demoSignUpCode())); }),
            AuthFailure::invalidCode);

  waitFor(repository.signOut());
  // The password of the replaced sign-up must not open the account; the one given last does.
  EXPECT_EQ(failureOf([&] { waitFor(repository.signIn("new@example.com", "first-pass")); }),
            AuthFailure::invalidCredentials);
  EXPECT_EQ(waitFor(repository.signIn("new@example.com", "second-pass")).id, user.id);
}

TEST(LocalAuthRepository, ProfileChangesStayWithTheAccountAndDeletionEndsIt) {
  LocalAuthRepository repository;
  waitFor(repository.updateName("Nobody"));  // nobody signed in: nothing happens
  waitFor(repository.signIn(AppConfig::demoEmail(), AppConfig::demoPassword()));
  waitFor(repository.updateName("  Vjosa  "));
  waitFor(repository.updateReminders(false, 10));
  // Signing out and in again shows that the changes are kept with the account and not just in the
  // session's user.
  waitFor(repository.signOut());
  const AppUser again = waitFor(repository.signIn(AppConfig::demoEmail(), AppConfig::demoPassword()));
  EXPECT_EQ(again.name, "Vjosa");
  EXPECT_FALSE(again.reminderEmail);
  EXPECT_EQ(again.reminderDays, 10);

  waitFor(repository.deleteOwnAccount());
  // A listener that starts after the deletion hears once that nobody is signed in. The demo
  // account itself is gone as well, so its right password is refused below.
  test::StreamRecorder<std::optional<AppUser>> users;
  auto listening = users.listenTo(repository.authStateChanges());
  drainEvents();
  EXPECT_EQ(users.values, std::vector<std::optional<AppUser>>{std::nullopt});
  EXPECT_EQ(failureOf([&] { waitFor(repository.signIn(AppConfig::demoEmail(), AppConfig::demoPassword())); }),
            AuthFailure::invalidCredentials);

  // Disposing the repository ends the stream, which the recorder notes as done.
  repository.dispose();
  drainEvents();
  EXPECT_TRUE(users.done);
}

}  // namespace
}  // namespace vt
