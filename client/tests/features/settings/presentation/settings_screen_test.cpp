#include "features/settings/presentation/settings_screen.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include "features/auth/data/auth_repository.h"
#include "features/settings/data/auto_logout_minutes.h"
#include "features/settings/data/banks_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/config/app_config.h"
#include "platform/data/rest_error.h"
#include "support/screen_fixture.h"
#include "support/test_user.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// The commands the page sends, recorded; a password change can be made to
// need a fresh sign-in first, as the server does.
class RecordingAuth : public AuthRepository {
 public:
  // The one password signIn accepts, whatever the email.
  QString password = QStringLiteral("right-password");
  // While set, a new password is refused with a 401. Only a sign-in with the right password clears
  // it.
  bool wantsFreshSignIn = false;
  // The commands in the order they came, refused ones included.
  QStringList calls;
  // The outer optional tells whether an update was accepted at all, the inner two which of email
  // and password it carried. An accepted update that changes nothing is thus a pair of two empty
  // values, not an empty outer one.
  std::optional<std::pair<std::optional<QString>, std::optional<QString>>> credentials;

  Stream<std::optional<AppUser>> authStateChanges() override { return Stream<std::optional<AppUser>>::value(std::nullopt); }
  Future<AppUser> signIn(QString, QString typed) override {
    calls << QStringLiteral("signIn");
    // A wrong password fails the way the server words it and leaves wantsFreshSignIn as it was.
    if (typed != password)
      return Future<AppUser>::error(std::make_exception_ptr(AuthError(400, "invalid_grant", "Invalid login credentials")));
    wantsFreshSignIn = false;
    return Future<AppUser>::value(AppUser{.id = "u1"});
  }
  Future<std::optional<AppUser>> signUp(QString, QString, QString, QString) override { return nothing<std::optional<AppUser>>(); }
  Future<AppUser> verifySignUpCode(QString, QString) override { return nothing<AppUser>(); }
  Future<void> resendSignUpCode(QString) override { return Future<void>::value(); }
  Future<void> requestPasswordReset(QString) override { return Future<void>::value(); }
  Future<void> updatePassword(QString) override { return Future<void>::value(); }
  void clearRecovery() override {}
  bool isRecovering() const override { return false; }
  Future<void> signOut() override {
    calls << QStringLiteral("signOut");
    return Future<void>::value();
  }
  Future<void> updateCredentials(std::optional<QString> email, std::optional<QString> newPassword) override {
    calls << QStringLiteral("updateCredentials");
    // Only a new password asks for the fresh sign-in. A change of email alone goes through.
    if (wantsFreshSignIn && newPassword) {
      return Future<void>::error(std::make_exception_ptr(AuthError(
          401, "reauthentication_needed", "For security purposes, sign in again before making this change.")));
    }
    // Reached only when the update is accepted, so a refused one leaves the earlier value
    // standing.
    credentials = std::make_pair(email, newPassword);
    return Future<void>::value();
  }
  Future<void> updateName(QString) override { return Future<void>::value(); }
  Future<void> updateReminders(bool, int) override { return Future<void>::value(); }
  Future<void> updateFirmName(QString) override { return Future<void>::value(); }
  Future<void> sendWelcomeMail() override { return Future<void>::value(); }
  Future<void> deleteOwnAccount() override {
    calls << QStringLiteral("deleteOwnAccount");
    return Future<void>::value();
  }
  void dispose() override {}

 private:
  template <class T>
  static Future<T> nothing() {
    // An error and not an invented user, so a test that strays into these commands cannot pass on
    // made-up data.
    return Future<T>::error(std::make_exception_ptr(std::runtime_error("not used")));
  }
};

// A member of a firm with neither a role nor a company set, which is what gives the page all eight
// sections.
const AppUser kOffice{.id = "u1", .name = "Ana", .email = "ana@example.com", .teamId = QStringLiteral("f1")};

// Adds a signed-in user and the recording sign-in to the shared screen fixture, along with helpers
// that settle the page after each click.
class SettingsScreenTest : public test::ScreenTest {
 protected:
  // Replaces auth on every call, so calls and credentials start empty for each user. The extra
  // overrides are handed on together with the user and the sign-in.
  void startAs(std::optional<AppUser> user, const QList<Company>& companies = {}, std::vector<Override> extra = {}) {
    auth = std::make_shared<RecordingAuth>();
    extra.push_back(currentUserProvider.overrideWithValue(user));
    extra.push_back(authRepositoryProvider.overrideWithValue(std::static_pointer_cast<AuthRepository>(auth)));
    start(companies, std::move(extra));
  }
  std::unique_ptr<SettingsScreen> open(int width = 1280) {
    auto screen = std::make_unique<SettingsScreen>(*container);
    screen->resize(width, 900);
    screen->show();
    settle();
    return screen;
  }
  // Goes through a fixed list of names, so the result tells which sections are listed but not in
  // what order the page shows them. Every row must exist, even when hidden.
  static QStringList listedSections(QWidget& screen) {
    QStringList listed;
    for (const char* name : {"office", "company", "stamp", "banks", "email", "preferences", "account", "device"})
      if (screen.findChild<QPushButton*>(QStringLiteral("sectionRow:") + QLatin1String(name))->isVisibleTo(&screen))
        listed << QLatin1String(name);
    return listed;
  }
  static QString shownSection(QWidget& screen) {
    return screen.findChild<QStackedWidget*>()->currentWidget()->objectName();
  }
  // Looks in the whole window, as the bar need not be a child of the page. No bar gives an empty
  // text, so a comparison fails with a message and not with a crash.
  static QString snack(QWidget& screen) {
    auto* bar = screen.window()->findChild<QLabel*>("snackBar");
    return bar == nullptr ? QString() : bar->text();
  }
  static QLineEdit* field(QWidget& screen, const char* name) { return screen.findChild<FormField*>(name)->input(); }
  static void click(QWidget& screen, const QString& name) {
    QTest::mouseClick(screen.findChild<QPushButton*>(name), Qt::LeftButton);
    settle();
  }
  // Answers the dialog open over the page.
  static void answer(QWidget& screen, const char* dialogName, const QString& text, const char* button) {
    // A dialog answered before waits for its deletion, closed.
    QDialog* dialog = nullptr;
    for (QDialog* each : screen.findChildren<QDialog*>(dialogName))
      if (each->isVisible()) dialog = each;
    // A failed ASSERT leaves only this helper, so the calling test goes on and its later checks
    // may fail as well.
    ASSERT_NE(dialog, nullptr) << dialogName;
    dialog->findChild<QLineEdit*>()->setText(text);
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    settle();
  }

  std::shared_ptr<RecordingAuth> auth;
};

TEST_F(SettingsScreenTest, AnOwnerSeesSixSectionsFromCompanyAndOthersEightFromOffice) {
  const AppUser owner{.id = "u2", .teamId = QStringLiteral("f1"), .role = "owner", .companyId = QStringLiteral("c1")};
  struct Case {
    std::optional<AppUser> user;
    QStringList listed;
    QString first;
  };
  const Case cases[] = {
      {owner, {"company", "stamp", "email", "preferences", "account", "device"}, "section:company"},
      {kOffice, {"office", "company", "stamp", "banks", "email", "preferences", "account", "device"}, "section:office"},
      {std::nullopt, {"office", "company", "stamp", "banks", "email", "preferences", "account", "device"},
       "section:office"},
  };
  for (const Case& c : cases) {
    startAs(c.user, {test::company("c1", "Arta")});
    auto screen = open();
    EXPECT_EQ(listedSections(*screen), c.listed);
    EXPECT_EQ(shownSection(*screen), c.first);
  }
}

TEST_F(SettingsScreenTest, FieldsAreFilledOnceSoTypingIsNeverOverwritten) {
  // The user comes from a provider that can be changed while the page is open, which the fixed
  // user of startAs does not allow.
  start({}, {currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(test::testUserProvider); })});
  auto screen = open();
  // No user has arrived yet. The empty field must not count as filled, or the name set next would
  // never show.
  EXPECT_EQ(field(*screen, "fullName")->text(), "");
  container->notifier(test::testUserProvider).set(kOffice);
  settle();
  EXPECT_EQ(field(*screen, "fullName")->text(), "Ana");
  EXPECT_EQ(field(*screen, "signInEmail")->text(), "ana@example.com");

  field(*screen, "fullName")->setText("Ana B");
  // A second change of the user, as after a save elsewhere, while "Ana B" is typed but not saved.
  // The typed text must win.
  AppUser renamed = kOffice;
  renamed.name = "Ana Berisha";
  container->notifier(test::testUserProvider).set(renamed);
  settle();
  EXPECT_EQ(field(*screen, "fullName")->text(), "Ana B");
}

TEST_F(SettingsScreenTest, TheOfficesOwnCompanyIsLookedUpOnceOrTheWaitSaysWhy) {
  // The office's own company recorded beside a client.
  startAs(kOffice, {test::company("c1", "Arta"), test::company("c2", "Zyra")});
  // Recorded before the page opens. "c2" is the second company, so taking simply the first one
  // would fail the check below.
  waitFor(container->read(firmSettingsRepositoryProvider)->setOfficeCompany("f1", "c2"));
  auto screen = open();
  screen->showSection(SettingsSection::company);
  settle();
  EXPECT_NE(screen->findChild<QWidget*>("companyProfilePanel"), nullptr);
  EXPECT_EQ(container->read(officeCompanyIdProvider).requireValue(), std::optional<QString>("c2"));

  // Applying for companies, a firm has none of its own until it is approved.
  startAs(kOffice, {test::company("c1", "Arta")}, {applyModeProvider.overrideWithValue(true)});
  auto waiting = open();
  waiting->showSection(SettingsSection::stamp);
  settle();
  auto* none = waiting->findChild<QLabel*>("noOwnCompany:stamp");
  EXPECT_TRUE(none->isVisible());
  EXPECT_EQ(none->text(), "Your company shows here once its application is approved.");
  // The explanation replaces the loading sign, since in this mode there is no company to wait for.
  EXPECT_FALSE(waiting->findChild<QWidget*>("ownCompanyLoading:stamp")->isVisible());
}

TEST_F(SettingsScreenTest, BanksAreAddedDeletedAndRestoredThroughTheFirmsList) {
  startAs(kOffice);
  auto screen = open();
  screen->showSection(SettingsSection::banks);
  settle();
  // Settles before reading, so the list is looked at after the click or dialog before it has taken
  // effect. requireValue needs the provider to have loaded by then.
  const auto stored = [this] {
    settle();
    return container->read(firmBanksProvider).requireValue();
  };

  click(*screen, "addBank");
  answer(*screen, "bankDialog", "  agro bank ", "bankSave");
  QStringList expected = defaultBanks();
  // The name is stored without its outer spaces, its case kept, and goes in front of the default
  // banks.
  expected.prepend("agro bank");
  EXPECT_EQ(stored(), expected);

  click(*screen, "addBank");
  // Only spaces: nothing is left after trimming, so no bank is added.
  answer(*screen, "bankDialog", "   ", "bankSave");
  EXPECT_EQ(stored(), expected);

  // The rows stand in the list's order: the first is "agro bank".
  const auto firstDelete = [&screen] {
    for (QPushButton* button : screen->findChildren<QPushButton*>("deleteBank"))
      if (button->isVisibleTo(screen.get())) return button;
    return static_cast<QPushButton*>(nullptr);
  };
  // Removes the added "agro bank", which leaves exactly the defaults.
  firstDelete()->click();
  EXPECT_EQ(stored(), defaultBanks());

  // The first row is now a default bank, and it can be deleted too. Restoring then brings back the
  // whole default list in its order.
  firstDelete()->click();
  EXPECT_EQ(stored(), defaultBanks().mid(1));
  click(*screen, "restoreBanks");
  EXPECT_EQ(stored(), defaultBanks());
}

TEST_F(SettingsScreenTest, TheAccountSendsOnlyWhatChangedAndSignsInAgainWhenTheServerAsks) {
  startAs(kOffice);
  auto screen = open();
  screen->showSection(SettingsSection::account);
  settle();

  click(*screen, "saveAccount");
  EXPECT_EQ(snack(*screen), "Account updated");
  // Nothing was edited, yet the update is sent with both values left out, and the page still
  // reports success.
  EXPECT_EQ(auth->credentials, std::make_pair(std::optional<QString>(), std::optional<QString>()));

  field(*screen, "newPassword")->setText("short");
  // Emptied so that a value found after the click could only come from a new update.
  auth->credentials.reset();
  click(*screen, "saveAccount");
  // The short password is stopped on the page: no update is accepted, and the field itself carries
  // the error.
  EXPECT_FALSE(auth->credentials.has_value());
  EXPECT_TRUE(screen->findChild<FormField*>("newPassword")->error().has_value());

  auth->wantsFreshSignIn = true;
  // The email is sent without its outer spaces, while the password keeps its own, since there a
  // space is a character like the others.
  field(*screen, "signInEmail")->setText(" ana.b@example.com ");
  field(*screen, "newPassword")->setText(" long secret ");
  click(*screen, "saveAccount");
  // The first update was refused with the 401, which opened this dialog. The right password signs
  // in again, which clears the demand, and the same values are then accepted.
  answer(*screen, "reauthenticateDialog", "right-password", "reauthenticate");
  EXPECT_EQ(auth->credentials, std::make_pair(std::optional<QString>("ana.b@example.com"),
                                              std::optional<QString>(" long secret ")));
  EXPECT_EQ(snack(*screen), "Account updated");
  // Emptied after success, so another save does not send the password again.
  EXPECT_EQ(field(*screen, "newPassword")->text(), "");
}

TEST_F(SettingsScreenTest, AWrongPasswordDeletesNothingAndKeepsTheSession) {
  startAs(kOffice);
  auto screen = open();
  screen->showSection(SettingsSection::account);
  settle();
  click(*screen, "deleteAccount");
  answer(*screen, "deleteAccountDialog", "wrong", "deleteConfirm");
  EXPECT_EQ(snack(*screen), "The password is wrong. Nothing was deleted.");
  // The password is tried by a sign-in before anything else. When that fails, neither a deletion
  // nor a sign-out follows.
  EXPECT_EQ(auth->calls, QStringList{"signIn"});

  click(*screen, "deleteAccount");
  answer(*screen, "deleteAccountDialog", "right-password", "deleteConfirm");
  // The list still holds the refused attempt, hence two sign-ins before the one deletion.
  EXPECT_EQ(auth->calls, (QStringList{"signIn", "signIn", "deleteOwnAccount"}));
}

TEST_F(SettingsScreenTest, TheDeviceLimitTakesEffectAtOnceAndIsKept) {
  startAs(kOffice);
  auto screen = open();
  screen->showSection(SettingsSection::device);
  settle();
  auto* limit = screen->findChild<QComboBox*>("autoLogout");
  EXPECT_EQ(limit->currentText(), "Never");
  // Emits the signal as a user's choice would, but does not move the box itself. The text "15 min"
  // below therefore shows that the page set the box from the new limit.
  limit->activated(1);
  settle();
  EXPECT_EQ(container->read(autoLogoutMinutesProvider), 15);
  // Reopened preferences show that the limit was stored and will be there at the next start.
  EXPECT_EQ(PreferencesService(preferences.reopen()).readAutoLogoutMinutes(), 15);
  EXPECT_EQ(limit->currentText(), "15 min");
}

TEST_F(SettingsScreenTest, ANarrowWindowListsTheSectionsAsChipsAndKeepsTheSection) {
  startAs(kOffice);
  auto screen = open();
  screen->showSection(SettingsSection::email);
  // Narrowed after the section was chosen, so the change of layout happens on an open page and
  // must not return it to the first section.
  screen->resize(700, 900);
  settle();
  EXPECT_TRUE(screen->findChild<QWidget*>("settingsChips")->isVisible());
  EXPECT_FALSE(screen->findChild<QWidget*>("settingsSections")->isVisible());
  EXPECT_EQ(shownSection(*screen), "section:email");
  // Mail leaves from the app's own address under the firm's name, and replies go to the signed-in
  // user.
  EXPECT_EQ(screen->findChild<QLabel*>("senderLine")->text(),
            "Zyra demo <" + AppConfig::senderEmail() + "> · reply-to: ana@example.com");
}

}  // namespace
}  // namespace vt
