/*
 * Drives the sign-in, sign-up, forgotten-password and new-password pages through the router and
 * page host, as a user would. A test scripts the repository, calls open for a location, then fills
 * fields and presses buttons by object name. Helpers let queued events run before the page, snack
 * bars, location or repository counters are checked. The repository belongs to the fixture and
 * outlives a call to open, so failures scripted beforehand apply to the new page. The resend
 * countdown moves by explicit ticks, not by waiting.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/app_route_table.h"
#include "app/go_router.h"
#include "features/auth/data/local_auth_repository.h"
#include "features/auth/data/staff_flag.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/domain/current_user.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/resend_cooldown.h"
#include "features/auth/presentation/sign_up_screen.h"
#include "features/auth/presentation/widgets/auth_fields_theme.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/config/app_config.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// The local repository with failures and slow answers a test can ask for.
class ScriptedAuthRepository : public LocalAuthRepository {
 public:
  // While one of these is set, its call fails with that failure; once it is reset, the local
  // repository answers again.
  std::optional<AuthFailure> signInFails;
  std::optional<AuthFailure> resendFails;
  std::optional<AuthFailure> updateFails;
  // Holds a password reset open until the test completes it, with success or an error.
  std::optional<Completer<void>> slowReset;
  int resends = 0;
  int resets = 0;
  int recoveriesCleared = 0;

  Future<AppUser> signIn(QString email, QString password) override {
    if (signInFails) return Future<AppUser>::error(std::make_exception_ptr(AuthException(*signInFails)));
    return LocalAuthRepository::signIn(email, password);
  }
  Future<void> resendSignUpCode(QString email) override {
    // Counted first, so a resend that fails is still seen as sent.
    ++resends;
    if (resendFails) return Future<void>::error(std::make_exception_ptr(AuthException(*resendFails)));
    return LocalAuthRepository::resendSignUpCode(email);
  }
  Future<void> requestPasswordReset(QString email) override {
    ++resets;
    if (slowReset) return slowReset->future();
    return LocalAuthRepository::requestPasswordReset(email);
  }
  Future<void> updatePassword(QString password) override {
    if (updateFails) return Future<void>::error(std::make_exception_ptr(AuthException(*updateFails)));
    return LocalAuthRepository::updatePassword(password);
  }
  // Only counts; the base class's own clearing is not run.
  void clearRecovery() override { ++recoveriesCleared; }
};

// The program's router and page host over the local backend, in a language
// of the test's choice.
class AuthScreensTest : public testing::Test {
 protected:
  // Without the redirect rule, a page can be shown whatever the user.
  void open(const QString& location, const QString& language = QStringLiteral("en"), bool redirect = true) {
    // The view refers to the router and the container, so it goes first and the container is
    // replaced last. This lets a test call open several times.
    view.reset();
    router.reset();
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        authRepositoryProvider.overrideWithValue(repository),
        isStaffProvider.overrideWith([](Ref&) { return Future<bool>::value(false); }),
        initialLocationProvider.overrideWithValue(location),
        // Ticks come from the test.
        resendCooldownTickProvider.overrideWithValue(std::chrono::milliseconds(std::chrono::hours(1))),
    });
    // Set before the router and view are built, so the first page already appears in this
    // language.
    container->notifier(localeControllerProvider).set(language);
    // The provider's router carries the redirect rule. The plain one uses the same route table
    // without it and gets its start location directly.
    router = redirect ? container->read(goRouterProvider) : std::make_shared<AppRouter>(appRouteTable(), location);
    view = std::make_unique<RouterView>(*container, *router);
    view->resize(900, 800);
    static_cast<QWidget*>(view.get())->show();  // shown as a window, so sizes and focus apply
    settle();
  }

  void settle() {
    // One pass can queue more work, such as an answer that then changes the page, so several
    // passes run. It is a fixed number, not a wait for a condition; runEventsUntil serves that.
    for (int i = 0; i < 6; ++i) drainEvents();
  }
  QWidget* page() const { return view->currentPage(); }
  // Object names are the field plus a suffix: "email" finds "emailInput". A name the current page
  // lacks gives null, which callers dereference, so the right page must be open.
  QLineEdit* input(const char* field) const {
    return page()->findChild<QLineEdit*>(QString::fromLatin1(field) + QStringLiteral("Input"));
  }
  QString errorUnder(const char* field) const {
    auto* label = page()->findChild<QLabel*>(QString::fromLatin1(field) + QStringLiteral("Error"));
    // A missing label and a hidden one both read as empty, so comparing with "" means no error is
    // shown.
    return label && !label->isHidden() ? label->text() : QString();
  }
  QAbstractButton* button(const char* name) const {
    return page()->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  void press(const char* name) {
    // click() does nothing on a disabled button, so a press can pass without effect; check
    // isEnabled where that matters.
    button(name)->click();
    settle();
  }
  QString title() const { return page()->findChild<QLabel*>(QStringLiteral("authTitle"))->text(); }
  QString subtitle() const { return page()->findChild<QLabel*>(QStringLiteral("authSubtitle"))->text(); }
  QStringList snackBars() const {
    QStringList texts;
    // Searched from the view rather than the page, so a message is still found after the page has
    // changed.
    for (auto* bar : view->findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
    return texts;
  }
  bool showsLabel(const QString& text) const {
    for (auto* label : page()->findChildren<QLabel*>()) {
      if (label->text() == text) return true;
    }
    return false;
  }
  ResendCooldown* cooldown() const { return page()->findChild<ResendCooldown*>(); }
  void tick(int times) {
    // Calls the countdown directly, one second a tick: tick(28) takes 29s to 1s.
    for (int i = 0; i < times; ++i) cooldown()->tick();
    settle();
  }
  // Values that pass the form's checks. The address is entered as given, so a test can add blanks
  // around it.
  void fillDetails(const QString& email) {
    input("name")->setText(QStringLiteral("Arta Krasniqi"));
    input("email")->setText(email);
    input("phone")->setText(QStringLiteral("+383 44 123 456"));
    input("password")->setText(QStringLiteral("sekret-123"));
  }

  // Declared in order of dependence: members are destroyed from the last to the first, so the view
  // goes before the router, the container and the preferences.
  test::TemporaryPreferences preferences;
  std::shared_ptr<ScriptedAuthRepository> repository = std::make_shared<ScriptedAuthRepository>();
  std::unique_ptr<ProviderContainer> container;
  std::shared_ptr<AppRouter> router;
  std::unique_ptr<RouterView> view;
};

TEST_F(AuthScreensTest, SignInWithAWrongThenTheRightPassword) {
  open(QStringLiteral("/sign-in"));
  EXPECT_EQ(page()->objectName(), "SignInScreen");
  EXPECT_EQ(title(), "Welcome back");

  // The demonstration button fills in, and does not sign in by itself.
  press("fillDemo");
  EXPECT_EQ(input("email")->text(), AppConfig::demoEmail());
  EXPECT_EQ(input("password")->text(), AppConfig::demoPassword());
  EXPECT_EQ(router->location(), "/sign-in");

  input("password")->setText(QStringLiteral("not-the-password"));
  press("signIn");
  EXPECT_EQ(snackBars(), QStringList{"Wrong email or password"});
  // The list must still hold a single text after this, so messages do not pile up.
  press("signIn");
  EXPECT_EQ(snackBars(), QStringList{"Wrong email or password"}) << "a second failure replaces the first";
  EXPECT_EQ(input("email")->text(), AppConfig::demoEmail());
  EXPECT_EQ(input("password")->text(), "not-the-password");

  input("password")->setText(AppConfig::demoPassword());
  press("signIn");
  // Leaving the page may take longer than settle allows, so this waits for the location to change.
  EXPECT_TRUE(runEventsUntil([&] { return router->location() != u"/sign-in"; }));
}

TEST_F(AuthScreensTest, SignInChecksItsFieldsAndPassesTheAddressOn) {
  open(QStringLiteral("/sign-in?email=ana%40firma.com"));
  EXPECT_EQ(input("email")->text(), "ana@firma.com");
  EXPECT_EQ(input("password")->text(), "");

  // Both values just miss the rules: the address has no dot after the @, and the password has
  // seven characters where eight are needed.
  input("email")->setText(QStringLiteral("ana@firma"));
  input("password")->setText(QStringLiteral("1234567"));
  press("signIn");
  EXPECT_EQ(errorUnder("email"), "Enter a valid email");
  EXPECT_EQ(errorUnder("password"), "At least 8 characters");
  EXPECT_TRUE(snackBars().isEmpty()) << "nothing was sent";

  // The address travels in the query trimmed and encoded, so "@" becomes %40 and the next page
  // decodes it.
  input("email")->setText(QStringLiteral("  ana@firma.com "));
  press("forgotPassword");
  EXPECT_EQ(router->location(), "/harrova?email=ana%40firma.com");
  EXPECT_EQ(page()->objectName(), "ForgotPasswordScreen");
  EXPECT_EQ(input("email")->text(), "ana@firma.com");

  press("backToSignIn");
  // A blank address leaves the query out altogether instead of passing an empty one.
  input("email")->setText(QStringLiteral("   "));
  press("forgotPassword");
  EXPECT_EQ(router->location(), "/harrova");
}

TEST_F(AuthScreensTest, AnUnconfirmedAddressGetsANewCodeAndTheCodeStep) {
  // Sign-in fails before the local repository sees it. The page then asks for a new code itself
  // and moves on without a snack bar, which the counter and the location show.
  repository->signInFails = AuthFailure::emailNotConfirmed;
  open(QStringLiteral("/sign-in"));
  input("email")->setText(QStringLiteral(" ana@firma.com"));
  input("password")->setText(QStringLiteral("sekret-123"));
  press("signIn");
  EXPECT_EQ(repository->resends, 1);
  EXPECT_EQ(router->location(), "/sign-up?verify=ana%40firma.com");
  EXPECT_EQ(title(), "Enter the code");
  EXPECT_EQ(subtitle(), "We sent a six-digit code to ana@firma.com.");
  EXPECT_EQ(button("resendCode")->text(), "Send a new code in 30s");
  EXPECT_TRUE(snackBars().isEmpty());
}

TEST_F(AuthScreensTest, SignUpToTheCodeStepWithItsCooldownThenTheWelcomePage) {
  open(QStringLiteral("/sign-up"));
  EXPECT_EQ(title(), "Create your account");
  // Five digits, below the minimum of eight; the name is left empty to show that several fields
  // report at once.
  input("phone")->setText(QStringLiteral("044 12"));
  press("createAccount");
  EXPECT_EQ(errorUnder("name"), "Required");
  EXPECT_EQ(errorUnder("phone"), "Enter a valid phone number (at least 8 digits).");

  fillDetails(QStringLiteral("  arta@firma.com "));
  press("createAccount");
  EXPECT_EQ(title(), "Enter the code");
  EXPECT_EQ(subtitle(), "We sent a six-digit code to arta@firma.com.");
  EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("demoCode"))->text(),
            "Demo: the code is " + AppConfig::demoSignUpCode());
  // The pointer is kept across the ticks and presses below, which works because the page stays the
  // same and the button only changes its text and state.
  QAbstractButton* resend = button("resendCode");
  EXPECT_EQ(resend->text(), "Send a new code in 30s");
  EXPECT_FALSE(resend->isEnabled());
  tick(1);
  EXPECT_EQ(resend->text(), "Send a new code in 29s");
  // 30 less 1 less 28 leaves 1s, the last moment at which the button is still disabled.
  tick(28);
  EXPECT_EQ(resend->text(), "Send a new code in 1s");
  EXPECT_FALSE(resend->isEnabled());
  tick(1);
  EXPECT_EQ(resend->text(), "Send a new code");
  EXPECT_TRUE(resend->isEnabled());
  EXPECT_FALSE(cooldown()->isCounting());

  press("resendCode");
  EXPECT_EQ(snackBars(), QStringList{"A new code is on its way"});
  EXPECT_EQ(resend->text(), "Send a new code in 30s");

  // The code field takes six digits and nothing else.
  QLineEdit* code = input("code");
  // Sent as key presses so the field can refuse characters one by one: the "a" is dropped and 1234
  // remains.
  QTest::keyClicks(code, QStringLiteral("12a34"));
  EXPECT_EQ(code->text(), "1234");
  press("verify");
  EXPECT_EQ(errorUnder("code"), "That code is not right") << "too short: refused without asking";
  // One more digit makes five, still too short, yet editing alone removes the error.
  QTest::keyClicks(code, QStringLiteral("5"));
  EXPECT_EQ(errorUnder("code"), "");
  // Only the 6 fits after 12345; the 7 is beyond the sixth digit and is dropped.
  QTest::keyClicks(code, QStringLiteral("67"));
  EXPECT_EQ(code->text(), "123456");
  // Changes the sixth digit to one it is not, 0 to 1 and anything else to 0, so the code is wrong
  // whatever the configured one is.
  QString wrongCode = AppConfig::demoSignUpCode();
  wrongCode[5] = wrongCode[5] == u'0' ? u'1' : u'0';
  code->clear();
  QTest::keyClicks(code, wrongCode);
  press("verify");
  EXPECT_EQ(errorUnder("code"), "That code is not right");
  EXPECT_EQ(code->text(), wrongCode) << "the typed code stays";
  EXPECT_EQ(snackBars(), QStringList{"A new code is on its way"}) << "no snack bar for a wrong code";

  // Goes back to the details step on the same page. The details stay exactly as typed, blanks
  // around the address included, while the code is emptied.
  press("useDifferentEmail");
  EXPECT_EQ(title(), "Create your account");
  EXPECT_EQ(input("name")->text(), "Arta Krasniqi");
  EXPECT_EQ(input("email")->text(), "  arta@firma.com ");
  EXPECT_EQ(input("phone")->text(), "+383 44 123 456");
  EXPECT_EQ(input("password")->text(), "sekret-123");
  EXPECT_EQ(code->text(), "");

  press("createAccount");
  QTest::keyClicks(input("code"), AppConfig::demoSignUpCode());
  press("verify");
  // Copied out of the container, so it stays valid when the redirect changes the page.
  const std::optional<AppUser> user = container->read(currentUserProvider);
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->email, "arta@firma.com");
  EXPECT_TRUE(container->read(freshSignUpProvider)) << "the redirect rule leads a fresh user to the welcome page";
  EXPECT_TRUE(runEventsUntil([&] { return !router->location().startsWith(u"/sign-up"); }));
}

TEST_F(AuthScreensTest, SignUpOpenedForAnAddressAndAFailedResend) {
  repository->resendFails = AuthFailure::network;
  // %20%20 decodes to two blanks, which count as no address: the details step shows and no
  // countdown starts.
  open(QStringLiteral("/sign-up?verify=%20%20"));
  EXPECT_EQ(title(), "Create your account");
  EXPECT_FALSE(cooldown()->isCounting());

  // The same route with another query must take the page to the code step and start the countdown.
  router->go(QStringLiteral("/sign-up?verify=%20ana%40firma.com"));
  settle();
  EXPECT_EQ(subtitle(), "We sent a six-digit code to ana@firma.com.");
  EXPECT_EQ(button("resendCode")->text(), "Send a new code in 30s");
  EXPECT_TRUE(cooldown()->isCounting());
  // The full 30 ticks are needed first, as the button is disabled until the count ends.
  tick(30);
  press("resendCode");
  EXPECT_EQ(errorUnder("code"), "No connection. Try again.");
  EXPECT_EQ(button("resendCode")->text(), "Send a new code") << "a failed resend does not restart the count";
  EXPECT_TRUE(snackBars().isEmpty());
}

TEST_F(AuthScreensTest, SigningUpARegisteredAddressLeadsToSignInWithIt) {
  open(QStringLiteral("/sign-up"));
  // The trailing blank must be trimmed for the address to match the registered one, and it is gone
  // in the sign-in field too.
  fillDetails(AppConfig::demoEmail() + QStringLiteral(" "));
  press("createAccount");
  EXPECT_EQ(snackBars(), QStringList{"This email already has an account. Sign in with your password."});
  EXPECT_EQ(page()->objectName(), "SignInScreen");
  EXPECT_EQ(input("email")->text(), AppConfig::demoEmail());
}

TEST_F(AuthScreensTest, ForgottenPasswordConfirmsTheSameWayAndSendsOnce) {
  // Keeps the first request unanswered, so there is a moment in which a second could be sent.
  repository->slowReset.emplace();
  open(QStringLiteral("/harrova"));
  EXPECT_EQ(title(), "Reset your password");
  input("email")->setText(QStringLiteral("nobody"));
  press("sendLink");
  EXPECT_EQ(errorUnder("email"), "Enter a valid email");
  EXPECT_EQ(repository->resets, 0);

  input("email")->setText(QStringLiteral(" nobody@firma.com "));
  press("sendLink");
  // Return in the field is a second way to submit, next to the button, and must respect the
  // request in flight as well.
  QTest::keyClick(input("email"), Qt::Key_Return);
  settle();
  EXPECT_EQ(repository->resets, 1) << "a request in flight is not sent again";
  EXPECT_FALSE(button("backToSignIn")->isEnabled());
  // Once answered, the page confirms without saying whether the address has an account.
  repository->slowReset->complete();
  settle();
  EXPECT_EQ(title(), "Check your email");
  EXPECT_EQ(subtitle(),
            "If an account exists with this email, the reset link was just sent to nobody@firma.com. Open it and set "
            "your new password.");
  press("backAfterSending");
  EXPECT_EQ(router->location(), "/sign-in");
}

TEST_F(AuthScreensTest, ForgottenPasswordFailureKeepsTheAddress) {
  repository->slowReset.emplace();
  open(QStringLiteral("/harrova?email=ana%40firma.com"));
  press("sendLink");
  // Not an AuthException: the error's own text is what the snack bar shows, and the form stays
  // ready for another try.
  repository->slowReset->completeError(std::make_exception_ptr(std::runtime_error("connection reset")));
  settle();
  EXPECT_EQ(snackBars(), QStringList{"connection reset"});
  EXPECT_EQ(title(), "Reset your password");
  EXPECT_EQ(input("email")->text(), "ana@firma.com");
  EXPECT_TRUE(button("sendLink")->isEnabled());
}

TEST_F(AuthScreensTest, NewPasswordChecksBothFieldsAndLeadsHome) {
  open(QStringLiteral("/fjalekalimi"), QStringLiteral("en"), false);
  ASSERT_EQ(page()->objectName(), "NewPasswordScreen");
  EXPECT_EQ(title(), "New password");

  // One action reveals both fields.
  page()->findChild<QAction*>(QStringLiteral("newPasswordReveal"))->trigger();
  EXPECT_EQ(input("newPassword")->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(input("repeatPassword")->echoMode(), QLineEdit::Normal);

  // Equal but too short: only the first field reports, as the two do match.
  input("newPassword")->setText(QStringLiteral("1234567"));
  input("repeatPassword")->setText(QStringLiteral("1234567"));
  press("savePassword");
  EXPECT_EQ(errorUnder("newPassword"), "At least 8 characters");
  EXPECT_EQ(errorUnder("repeatPassword"), "");

  input("newPassword")->setText(QStringLiteral("sekret-123"));
  // The trailing blank counts as a difference, so passwords are compared untrimmed.
  input("repeatPassword")->setText(QStringLiteral("sekret-123 "));
  press("savePassword");
  EXPECT_EQ(errorUnder("newPassword"), "");
  EXPECT_EQ(errorUnder("repeatPassword"), "The passwords do not match");

  // A refused password must leave the recovery in place, so the user can try again from the same
  // page.
  repository->updateFails = AuthFailure::weakPassword;
  input("repeatPassword")->setText(QStringLiteral("sekret-123"));
  press("savePassword");
  EXPECT_EQ(snackBars(), QStringList{"Choose a longer password"});
  EXPECT_EQ(repository->recoveriesCleared, 0);
  EXPECT_TRUE(button("savePassword")->isEnabled());

  // The same input is sent again and now passes. The recovery is cleared once, and the message
  // outlives the move to "/".
  repository->updateFails.reset();
  press("savePassword");
  EXPECT_EQ(repository->recoveriesCleared, 1);
  EXPECT_EQ(snackBars(), QStringList{"Password changed"});
  EXPECT_EQ(router->location(), "/");
}

TEST_F(AuthScreensTest, TextsInEachLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* wrongPassword;
    const char* required;
    const char* cooldown;
    const char* trustMark;
  };
  const Case cases[] = {
      {"sq", "Mirë se u ktheve", "Email ose fjalëkalim i gabuar", "E detyrueshme", "Kod i ri pas 30s",
       "Lidhje e enkriptuar"},
      {"en", "Welcome back", "Wrong email or password", "Required", "Send a new code in 30s", "Encrypted connection"},
      {"sr", "Dobro došli nazad", "Pogrešan email ili lozinka", "Obavezno", "Novi kod za 30s", "Šifrovana veza"},
  };
  // Opening anew for each language builds a new view, so snack bars of the previous round are not
  // found.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.language);
    open(QStringLiteral("/sign-in"), QString::fromLatin1(each.language));
    EXPECT_EQ(title(), QString::fromUtf8(each.title));
    EXPECT_TRUE(showsLabel(QString::fromUtf8(each.trustMark)));
    // Pressed with empty fields to get the "required" text before the wrong password is tried.
    press("signIn");
    EXPECT_EQ(errorUnder("password"), QString::fromUtf8(each.required));
    input("email")->setText(AppConfig::demoEmail());
    input("password")->setText(QStringLiteral("not-the-password"));
    press("signIn");
    EXPECT_EQ(snackBars(), QStringList{QString::fromUtf8(each.wrongPassword)});

    router->go(QStringLiteral("/sign-up?verify=ana%40firma.com"));
    settle();
    EXPECT_EQ(button("resendCode")->text(), QString::fromUtf8(each.cooldown));
  }
}

TEST_F(AuthScreensTest, TheHeadingGrowsFromAWidthOf600) {
  open(QStringLiteral("/sign-in"));
  auto* heading = page()->findChild<QLabel*>(QStringLiteral("authTitle"));
  // 599 and 600 are the two sides of the step: the larger heading applies from 600 itself. The
  // same label is checked after both resizes, so its font must follow the width.
  view->resize(599, 800);
  settle();
  EXPECT_EQ(heading->font().pixelSize(), 24);
  view->resize(600, 800);
  settle();
  EXPECT_EQ(heading->font().pixelSize(), 28);
}

TEST_F(AuthScreensTest, TrustMarksKeepTheirOrderWhenTheyWrap) {
  open(QStringLiteral("/sign-up"));
  auto* marks = page()->findChild<QWidget*>(QStringLiteral("authTrustMarks"));
  ASSERT_TRUE(marks);
  // The marks' texts as read: row by row, left to right.
  const auto read = [&] {
    // findChildren follows the object tree, not the screen, so the labels are sorted by position.
    // Mapping to the common parent makes positions comparable however deep a label is nested.
    QList<QLabel*> labels = marks->findChildren<QLabel*>();
    std::sort(labels.begin(), labels.end(), [&](QLabel* a, QLabel* b) {
      const QPoint pa = a->mapTo(marks, QPoint()), pb = b->mapTo(marks, QPoint());
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList texts;
    for (QLabel* label : labels) texts << label->text();
    return texts;
  };
  const QStringList order = read();
  ASSERT_EQ(order.size(), 3);
  QList<int> widths;
  // Narrows from 520 to 300 and widens again, a pixel at a time, 442 widths in all. Both
  // directions are run because a layout may depend on the width it had before.
  for (int width = 520; width >= 300; --width) widths << width;
  for (int width = 300; width <= 520; ++width) widths << width;
  for (int width : widths) {
    view->resize(width, 800);
    settle();
    // Stops at the first width that breaks the order and prints it.
    ASSERT_EQ(read(), order) << width;
  }
}

TEST_F(AuthScreensTest, SwitchingTheLanguageKeepsWhatWasTyped) {
  open(QStringLiteral("/sign-up"));
  fillDetails(QStringLiteral("arta@firma.com"));
  // Switched while the page is open, so the texts must change in place without losing the filled
  // fields.
  container->notifier(localeControllerProvider).set(QStringLiteral("sq"));
  settle();
  EXPECT_EQ(title(), "Krijo llogarinë");
  EXPECT_EQ(input("name")->text(), "Arta Krasniqi");
  EXPECT_EQ(input("password")->text(), "sekret-123");
}

}  // namespace
}  // namespace vt
