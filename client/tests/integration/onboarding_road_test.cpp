/*
 * Walks whole onboarding stories through the real pages against the test server: a user who signs
 * up, is refused and applies again, and an office whose new client gets an accountant and an owner
 * login. Each person is a Program with its own client, container, router and view, and all of them
 * run in one event loop. What would reach a person by mail is read from the outbox table instead.
 * The staff's part goes through review(), which needs a tab built on the container of a member
 * already marked as staff. Pages change under the tests, so widgets are looked up anew after each
 * step.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>

#include "app/go_router.h"
#include "db/connection.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/data/fresh_sign_up.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/presentation/new_client_wizard.h"
#include "features/onboarding/presentation/applications_admin_tab.h"
#include "features/workspace/presentation/client_access_dialog.h"
#include "hosted_accounts.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"
#include "ui/file_choosers.h"
#include "ui/form_field.h"

namespace vt::test {
namespace {

// Reads the newest sign-up mail to the address straight from the outbox and takes the first six
// digits in a row from its body. Returns an empty string if there is no such mail or no such
// digits, so the caller checks for a length of 6.
QString lastSignUpCode(const QString& address) {
  vts::db::Connection owner(TestBackend::get().conninfo());
  auto result = owner.exec(
      "select body from public.mail_outbox where recipient = $1 and kind = 'signup_code' order by id desc limit 1",
      {address.toStdString()});
  if (result.rows() == 0) return {};
  const auto match = QRegularExpression(QStringLiteral("(\\d{6})")).match(q(result.text(0, 0)));
  return match.hasMatch() ? match.captured(1) : QString();
}

// The invitation token of the last invitation mailed to `address`, or "".
QString lastInvitationToken(const QString& address) {
  vts::db::Connection owner(TestBackend::get().conninfo());
  // Both sides are lowered, so the mail is found however the server writes the case of the
  // address.
  auto result = owner.exec(
      "select body from public.mail_outbox where lower(recipient) = lower($1) and kind = 'invitation'"
      " order by id desc limit 1",
      {address.toStdString()});
  if (result.rows() == 0) return {};
  // The mailed link leads through the server's verify route to the program.
  const QRegularExpression link(QStringLiteral("verify\\?type=invite&(?:amp;)?token=([A-Za-z0-9_-]+)"));
  // The optional "amp;" in the pattern lets it match whether the body holds a plain ampersand or
  // the HTML entity. The token ends at the first character that is not a letter, digit, hyphen or
  // underscore.
  const auto match = link.match(q(result.text(0, 0)));
  return match.hasMatch() ? match.captured(1) : QString();
}

// The process id keeps runs against the same database apart, and the counter keeps calls within
// one run apart. In process 4242 a first call with "road" gives road4242-1 before the at sign; the
// counter goes on across kinds.
QString newAddress(const char* kind) {
  static std::atomic<int> counter{0};
  return QStringLiteral("%1%2-%3@test.vantorel")
      .arg(QString::fromLatin1(kind))
      .arg(QCoreApplication::applicationPid())
      .arg(++counter);
}

// One run of the program against the test server, showing its pages.
struct Program {
  // The overrides use preferences and client, so those two must stay declared before container:
  // members are initialised in the order of declaration, not of this list. For the same reason the
  // view, declared last, is destroyed first.
  explicit Program(std::shared_ptr<HostedClient> hosted, const QString& start)
      : client(std::move(hosted)),
        container({
            sharedPreferencesProvider.overrideWithValue(preferences.store()),
            backendProvider.overrideWithValue(Backend::supabase),
            supabaseClientProvider.overrideWithValue(client),
            initialLocationProvider.overrideWithValue(start),
            openFileChooserProvider.overrideWithValue(OpenFileChooser([](QWidget*, const QString&) {
              // Answers at once with a fixed file, so no native dialog opens and waits for a
              // person.
              return Future<std::optional<ChosenFile>>::value(
                  ChosenFile{.name = QStringLiteral("certifikata.pdf"), .bytes = QByteArray("%PDF-1.4 ARBK")});
            })),
        }) {
    // Set before the router and the view exist, because the tests compare page texts in English.
    container.notifier(localeControllerProvider).set(QStringLiteral("en"));
    router = container.read(goRouterProvider);
    view = std::make_unique<RouterView>(container, *router);
    view->resize(1000, 1400);
    // The cast names the show() of QWidget itself.
    static_cast<QWidget&>(*view).show();
  }

  QWidget* page() const { return view->currentPage(); }
  // Runs the event loop until the location equals the given one exactly, or the time is up; a
  // location with a further path part does not count.
  bool reaches(const char* location, std::chrono::milliseconds within = std::chrono::seconds(20)) {
    return runEventsUntil([&] { return router->location() == QString::fromLatin1(location); }, within);
  }
  // Searches the page shown at the moment of the call and returns null if the name is not on it. A
  // result should not be kept across a navigation, since the page it belongs to may be gone.
  template <class T = QAbstractButton>
  T* find(const char* name) const {
    return page()->findChild<T*>(QString::fromLatin1(name));
  }

  TemporaryPreferences preferences;
  std::shared_ptr<HostedClient> client;
  ProviderContainer container;
  std::shared_ptr<AppRouter> router;
  std::unique_ptr<RouterView> view;
};

// Fills the welcome page with one shop and its certificate and sends it.
void applyOnTheWelcomePage(Program& program, const QString& name) {
  // The helper starts from the welcome page and does not go there itself, so callers must have
  // been led to it. It returns as soon as saving has been clicked; waiting for the outcome is left
  // to them.
  ASSERT_TRUE(program.reaches("/welcome")) << program.router->location().toStdString();
  ASSERT_EQ(program.page()->objectName(), "WelcomeScreen");
  program.find<QLineEdit>("arbkName")->setText(name);
  // Sends key presses to the field instead of setting its text, so whatever reacts to typing runs
  // too.
  QTest::keyClicks(program.find<FormField>("unitName")->input(), QStringLiteral("Dyqani"));
  program.find("activity:retail")->click();
  program.find("chooseCertificate")->click();
  // The file's name on the page shows that the chooser's answer has arrived; saving before that
  // would send the form without its certificate.
  ASSERT_TRUE(runEventsUntil([&] { return program.find<QLabel>("certificateDetail")->text() == u"certifikata.pdf"; }));
  // A click while the page is busy, or before the user's firm is known, does
  // nothing: on a loaded machine the profile may still be on its way.
  ASSERT_TRUE(runEventsUntil([&] {
    const std::optional<AppUser> user = program.container.read(currentUserProvider);
    return user && user->teamId && program.find("saveBusiness")->isEnabled();
  }, std::chrono::seconds(20)));
  program.find("saveBusiness")->click();
}

// The staff's review tab approves or rejects the application of `name`.
void review(ApplicationsAdminTab& tab, const QString& name, bool approve, const QString& note) {
  // The application's card holds its title and its buttons.
  const auto titleOf = [](const QWidget* button) {
    // Climbs from the button to the card around it, because the title is a child of the card and
    // not of the button. Without a card or title the result is empty and matches no name.
    QWidget* card = button->parentWidget();
    while (card && !card->objectName().startsWith(u"application:")) card = card->parentWidget();
    const QLabel* title = card ? card->findChild<QLabel*>(QStringLiteral("applicationTitle")) : nullptr;
    return title ? title->text() : QString();
  };
  ASSERT_TRUE(runEventsUntil([&] {
    // The condition does the click itself, and returning true ends the wait, so one button is
    // clicked once. Titles are matched by their beginning: "Drita Market" would also fit "Drita
    // Market 2", so the shorter name is reviewed before the second application exists, while the
    // longer one cannot hit the first card.
    for (QAbstractButton* button : tab.findChildren<QAbstractButton*>())
      if (button->objectName().startsWith(approve ? u"approve:" : u"reject:") && button->isVisible() &&
          titleOf(button).startsWith(name)) {
        button->click();
        return true;
      }
    // Loads the list again for the next round, so an application stored after the tab was opened
    // is still found.
    tab.reload();
    return false;
  }, std::chrono::seconds(20)));
  QDialog* asking = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    // The dialog appears some time after the click. The pointer set here is the one used below to
    // fill in the note and confirm.
    asking = tab.findChild<QDialog*>(QStringLiteral("reviewDialog"));
    return asking && asking->isVisible();
  }));
  asking->findChild<QPlainTextEdit*>(QStringLiteral("reviewNote"))->setPlainText(note);
  asking->findChild<QAbstractButton*>(QStringLiteral("reviewConfirm"))->click();
}

TEST(OnboardingRoad, ANewUserAppliesIsRefusedAppliesAgainAndIsLedToTheOpenedCompany) {
  const QString address = newAddress("road");
  QTemporaryDir sessions;
  Program user(std::make_shared<HostedClient>(serverUrl(), serverKey(), sessions.filePath(QStringLiteral("u.json"))),
               QStringLiteral("/sign-up"));
  ASSERT_TRUE(runEventsUntil([&] { return user.page()->objectName() == u"SignUpScreen"; }));
  // The fields are named after their purpose with "Input" added, so "name" finds "nameInput". The
  // temporary string lives until find() returns, which is long enough because find() copies the
  // characters.
  const auto input = [&](const char* field) { return user.find<QLineEdit>((std::string(field) + "Input").c_str()); };
  input("name")->setText(QStringLiteral("Drita Berisha"));
  input("email")->setText(address);
  input("phone")->setText(QStringLiteral("+383 44 555 666"));
  input("password")->setText(QStringLiteral("a-long-secret"));
  user.find("createAccount")->click();
  ASSERT_TRUE(runEventsUntil([&] { return user.find<QLabel>("authTitle")->text() == u"Enter the code"; }));
  // Checked apart from the typing below, so a missing mail fails here and not as a rejected code.
  ASSERT_EQ(lastSignUpCode(address).size(), 6);
  QTest::keyClicks(input("code"), lastSignUpCode(address));
  user.find("verify")->click();
  // Entering the right code also signs the user in, with no separate sign-in step.
  ASSERT_TRUE(runEventsUntil([&] { return user.container.read(currentUserProvider).has_value(); },
                             std::chrono::seconds(20)));

  applyOnTheWelcomePage(user, QStringLiteral("Drita Market"));
  // The label is gone once the page has changed, so it may be null when the message is put
  // together.
  const auto failure = [&] {
    const QLabel* label = user.find<QLabel>("welcomeFailure");
    return label ? label->text().toStdString() : std::string();
  };
  ASSERT_TRUE(user.reaches("/aplikimi")) << user.router->location().toStdString() << ": " << failure();
  // The stored application leads the user to its page, often before the save
  // returns (the staff are still being told); the sign-up ends when it does.
  EXPECT_TRUE(runEventsUntil([&] { return !user.container.read(freshSignUpProvider); }, std::chrono::seconds(20)));
  ASSERT_TRUE(runEventsUntil([&] {
    return user.page()->objectName() == u"ApplicationPendingScreen" &&
           user.find<QLabel>("pendingHeadline")->text() == u"Your application is under review";
  }));

  Member staff = TestBackend::get().newMember(0);
  // Marked as staff before signing in, so the console starts with a profile that already has the
  // flag. The connection is a temporary and closes at the end of the statement.
  vts::db::Connection(TestBackend::get().conninfo())
      .exec("update public.profiles set is_staff = true where id = $1", {staff.userId});
  Program console(signedIn(staff), QStringLiteral("/administrimi"));
  // The tab is built directly on the console's container and declared after it, so it is destroyed
  // before the container it uses.
  ApplicationsAdminTab tab(console.container);
  tab.show();

  review(tab, QStringLiteral("Drita Market"), false, QStringLiteral("The NUI is missing."));
  // Nothing is reloaded on the user's side: the reviewer's note has to reach the open page by
  // itself.
  ASSERT_TRUE(runEventsUntil([&] {
    const QLabel* note = user.page()->findChild<QLabel*>(QStringLiteral("reviewNote"));
    return note && note->isVisible() && note->text() == u"The NUI is missing.";
  }, std::chrono::seconds(20)));
  // Leads back to the welcome page, which the helper on the next line waits for.
  user.find("applyAgain")->click();
  applyOnTheWelcomePage(user, QStringLiteral("Drita Market 2"));
  ASSERT_TRUE(user.reaches("/aplikimi"));

  review(tab, QStringLiteral("Drita Market 2"), true, QString());
  // No accountant was named: the staff are asked for one, and put it off.
  QDialog* invite = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    invite = tab.findChild<QDialog*>(QStringLiteral("InviteAccountantDialog"));
    return invite && invite->isVisible();
  }, std::chrono::seconds(20)));
  invite->findChild<QAbstractButton*>(QStringLiteral("inviteCancel"))->click();

  // Approval moves the user from the waiting page to the start page without a click.
  ASSERT_TRUE(user.reaches("/", std::chrono::seconds(30))) << user.router->location().toStdString();
  const QList<Company> companies = waitFor(user.container.readFuture(companiesStreamProvider));
  // One company, under the second name, shows that the refused application opened none.
  ASSERT_EQ(companies.size(), 1);
  EXPECT_EQ(companies.first().name, "Drita Market 2");
  EXPECT_EQ(companies.first().units.size(), 1u);
}

TEST(OnboardingRoad, AnOfficeAddsAClientInvitesItsAccountantAndGivesTheOwnerALoginToThatCompanyAlone) {
  Member officeMember = TestBackend::get().newMember(1);
  Program office(signedIn(officeMember), QStringLiteral("/"));
  ASSERT_TRUE(runEventsUntil([&] { return office.container.read(currentUserProvider).has_value(); }));

  NewClientWizard wizard(office.container, *office.router);
  wizard.show();
  wizard.findChild<QLineEdit*>(QStringLiteral("arbkName"))->setText(QStringLiteral("Klienti Besa"));
  QTest::keyClicks(wizard.findChild<FormField*>(QStringLiteral("unitName"))->input(), QStringLiteral("Zyra"));
  wizard.findChild<QAbstractButton*>(QStringLiteral("activity:services"))->click();
  // Three steps forward bring the wizard to its last page, where the main button sends the
  // application. A step that cannot be left returns false, and its number is printed.
  for (int step = 0; step < 3; ++step) ASSERT_TRUE(wizard.next()) << step;
  wizard.findChild<QAbstractButton*>(QStringLiteral("wizardMain"))->click();
  // The wizard closes itself after a successful save, so its being hidden stands for success.
  ASSERT_TRUE(runEventsUntil([&] { return !wizard.isVisible(); }, std::chrono::seconds(20)));

  Member staff = TestBackend::get().newMember(0);
  vts::db::Connection(TestBackend::get().conninfo())
      .exec("update public.profiles set is_staff = true where id = $1", {staff.userId});
  Program console(signedIn(staff), QStringLiteral("/administrimi"));
  ApplicationsAdminTab tab(console.container);
  tab.show();
  review(tab, QStringLiteral("Klienti Besa"), true, QString());
  QDialog* invite = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    invite = tab.findChild<QDialog*>(QStringLiteral("InviteAccountantDialog"));
    return invite && invite->isVisible();
  }, std::chrono::seconds(20)));
  const QString accountantAddress = newAddress("accountant");
  invite->findChild<FormField*>(QStringLiteral("accountantEmail"))->setText(accountantAddress);
  invite->findChild<QAbstractButton*>(QStringLiteral("inviteSend"))->click();
  // Queries the outbox again on each round, since the mail is written some time after the click.
  ASSERT_TRUE(runEventsUntil([&] { return !lastInvitationToken(accountantAddress).isEmpty(); }, std::chrono::seconds(20)));

  // The accountant follows the link, sets a password and lands on the client.
  QTemporaryDir sessions;
  // Starts with an empty session file and the invitation's token in the location, as someone does
  // who follows the link without having an account.
  Program accountant(std::make_shared<HostedClient>(serverUrl(), serverKey(), sessions.filePath(QStringLiteral("a.json"))),
                     QStringLiteral("/ftesa/") + lastInvitationToken(accountantAddress));
  // The form may appear later than the page around it, so the wait covers the page, the field and
  // its visibility.
  ASSERT_TRUE(runEventsUntil([&] {
    return accountant.page()->objectName() == u"InvitationScreen" && accountant.find<FormField>("fullName") &&
           accountant.find<FormField>("fullName")->isVisible();
  }, std::chrono::seconds(20)));
  accountant.find<FormField>("fullName")->setText(QStringLiteral("Vjosa Krasniqi"));
  accountant.find<FormField>("password")->setText(QStringLiteral("secret-of-vjosa"));
  accountant.find("acceptInvitation")->click();
  ASSERT_TRUE(runEventsUntil([&] { return accountant.router->location().startsWith(u"/klientet/"); },
                             std::chrono::seconds(30)))
      << accountant.router->location().toStdString();
  // Splitting "/klientet/abc" at the slashes gives an empty part, "klientet" and "abc", so index 2
  // is the company's id; anything after a further slash is left out.
  const QString companyId = accountant.router->location().section(QLatin1Char('/'), 2, 2);

  // The office gives the owner a login; the password it shows is the one that signs in.
  // The office's list hears of the new client through its live query.
  QList<Company> officeCompanies;
  // Picks the client by id because the office was made with a company of its own and lists more
  // than this one.
  const auto isTheClient = [&](const Company& each) { return each.id == companyId; };
  ASSERT_TRUE(runEventsUntil([&] {
    const auto* listed = office.container.read(companiesStreamProvider).valueOrNull();
    // Copied out of the provider, because the list there may be replaced by the next delivery. The
    // iterator found below points into this copy, which must not change while it is in use.
    if (listed) officeCompanies = *listed;
    return std::any_of(officeCompanies.begin(), officeCompanies.end(), isTheClient);
  }, std::chrono::seconds(20)));
  const auto client = std::find_if(officeCompanies.begin(), officeCompanies.end(), isTheClient);
  ClientAccessDialog access(office.container, *client);
  access.show();
  // The save button stays disabled until the dialog is ready, and clicking it earlier would do
  // nothing.
  ASSERT_TRUE(runEventsUntil([&] { return access.findChild<QAbstractButton*>(QStringLiteral("accessSave"))->isEnabled(); }));
  const QString ownerAddress = newAddress("owner");
  access.findChild<FormField*>(QStringLiteral("ownerEmail"))->setText(ownerAddress);
  access.findChild<QAbstractButton*>(QStringLiteral("accessSave"))->click();
  QLabel* shown = access.findChild<QLabel*>(QStringLiteral("handOverPassword"));
  // The label is there from the start but hidden, so the wait asks for it to be visible and to
  // hold the full twelve characters.
  ASSERT_TRUE(runEventsUntil([&] { return shown->isVisible() && shown->text().size() == 12; }, std::chrono::seconds(20)));

  Program owner(std::make_shared<HostedClient>(serverUrl(), serverKey(), sessions.filePath(QStringLiteral("o.json"))),
                QStringLiteral("/sign-in"));
  // Signs in with the text of the label itself, so a displayed password that differs from the
  // stored one fails here.
  waitFor(owner.container.read(authRepositoryProvider)->signIn(ownerAddress, shown->text()));
  ASSERT_TRUE(runEventsUntil([&] { return owner.container.read(currentUserProvider).has_value(); },
                             std::chrono::seconds(20)));
  // The login is tied to the client's company, and the list below must hold that one alone,
  // although the office that gave the login has others.
  EXPECT_EQ(owner.container.read(currentUserProvider)->companyId, companyId);
  const QList<Company> seen = waitFor(owner.container.readFuture(companiesStreamProvider));
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen.first().id, companyId);
}

}  // namespace
}  // namespace vt::test
