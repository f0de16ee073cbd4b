/*
 * Drives the real welcome screen through its widgets and checks the result in the providers, the
 * applications repository and the router. The fixture's open() starts a signed-in user with the
 * fresh sign-up flag set, and both tests first send an incomplete form, then a corrected one. With
 * apply mode off, saving creates the office company directly; with it on, saving files an
 * application instead. In both modes a successful save clears the flag and leads to "/", so those
 * two effects are checked together at the end.
 */
#include "features/companies/presentation/welcome_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/auth/data/fresh_sign_up.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/presentation/form_field.h"
#include "features/settings/data/firm_settings_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/app_switch.h"

namespace vt {
namespace {

class WelcomeScreenTest : public test::ScreenTest {
 protected:
  // The screen must be shown, not just built, because isVisible() is false for every child of a
  // hidden window.
  std::unique_ptr<WelcomeScreen> open(bool applying, const QString& userName = "Arta Krasniqi Berisha") {
    start({}, {applyModeProvider.overrideWithValue(applying),
               currentUserProvider.overrideWithValue(AppUser{.id = "u1", .name = userName,
                                                             .email = "arta@example.com", .teamId = "f1"})});
    // Raised here so that the final EXPECT_FALSE on this flag proves that saving cleared it.
    container->notifier(freshSignUpProvider).set(true);
    router->go("/welcome");
    auto screen = std::make_unique<WelcomeScreen>(*container, *router);
    screen->resize(900, 1400);
    screen->show();
    settle();
    return screen;
  }
  // Replaces the whole text in one step, without key events. The field name must exist, since the
  // lookup is not checked for null.
  static void type(QWidget& screen, const char* field, const QString& text) {
    screen.findChild<FormField*>(field)->input()->setText(text);
  }
  static void send(QWidget& screen) {
    QTest::mouseClick(screen.findChild<QPushButton*>("saveBusiness"), Qt::LeftButton);
    settle();
  }
  // Reads the repository rather than the screen, so a test sees what was really stored.
  QList<CompanyApplication> filed() { return waitFor(container->read(companyApplicationsRepositoryProvider)->all()); }
};

TEST_F(WelcomeScreenTest, TheLocalBackendCreatesTheOfficeCompanyAtOnceAndGoesHome) {
  auto screen = open(false);
  EXPECT_FALSE(screen->findChild<QWidget*>("journey")->isVisible());
  EXPECT_FALSE(screen->findChild<QWidget*>("hasAccountant")->isVisible());
  EXPECT_FALSE(screen->findChild<QWidget*>("CertificatePicker")->isVisible());
  EXPECT_EQ(screen->findChild<QPushButton*>("saveBusiness")->text(), "Continue");
  EXPECT_EQ(screen->findChild<QLabel*>("welcomeGreeting")->text(), "Welcome, Arta");

  type(*screen, "companyName", "  Arta Trade  ");
  // Seven digits are refused and the route stays on /welcome; the nine digits typed later pass.
  type(*screen, "nui", "8112345");
  send(*screen);
  EXPECT_EQ(screen->findChild<FormField*>("nui")->error(), "Not a valid number");
  EXPECT_EQ(router->location(), "/welcome");

  type(*screen, "nui", "811234567");
  send(*screen);
  const std::optional<QString> office = waitFor(container->readFuture(officeCompanyIdProvider));
  ASSERT_TRUE(office.has_value());
  EXPECT_FALSE(container->read(freshSignUpProvider));
  EXPECT_EQ(router->location(), "/");
}

TEST_F(WelcomeScreenTest, ApplyModeNeedsAUnitAndFilesAnOwnApplicationWithoutTheDroppedVatNumber) {
  auto screen = open(true, "");
  // An empty user name leaves the greeting with its comma and trailing space.
  EXPECT_EQ(screen->findChild<QLabel*>("welcomeGreeting")->text(), "Welcome, ");
  EXPECT_TRUE(screen->findChild<QWidget*>("journey")->isVisible());
  EXPECT_EQ(screen->findChild<QPushButton*>("saveBusiness")->text(), "Send application");

  type(*screen, "companyName", "Arta Trade");
  auto* vat = screen->findChild<AppToggleRow*>("vatRegistered");
  // The number is typed while the switch is on, then the switch goes off. What was typed must not
  // reach the application.
  vat->setValue(true);
  type(*screen, "vatNumber", "330012345");
  vat->setValue(false);
  send(*screen);
  EXPECT_TRUE(screen->findChild<QLabel*>("unitsMissing")->isVisible());
  EXPECT_TRUE(filed().isEmpty());

  type(*screen, "unitName", "Dyqani");
  // Real key presses add to the text already set, giving "Dyqani 1".
  QTest::keyClicks(screen->findChild<FormField*>("unitName")->input(), " 1");
  QTest::mouseClick(screen->findChild<QPushButton*>("activity:retail"), Qt::LeftButton);
  auto* accountant = screen->findChild<AppToggleRow*>("hasAccountant");
  accountant->setValue(true);
  type(*screen, "accountantEmail", " Libra@Example.com ");
  send(*screen);

  const QList<CompanyApplication> applications = filed();
  ASSERT_EQ(applications.size(), 1);
  const CompanyApplication& application = applications.first();
  EXPECT_EQ(application.kind, "own");
  EXPECT_EQ(application.name(), "Arta Trade");
  // The "?" fallback tells a missing key from an empty one: the key must be present and hold "".
  EXPECT_EQ(application.company.value("vat_number", Json("?")), Json(""));
  // The address was typed with capitals and outer spaces; it is stored trimmed and in lower case.
  EXPECT_EQ(application.company.value("accountant_email", Json("")), Json("libra@example.com"));
  ASSERT_EQ(application.units().size(), 1u);
  EXPECT_EQ(application.units()[0].activities, QStringList({"retail"}));
  EXPECT_FALSE(container->read(freshSignUpProvider));
  EXPECT_EQ(router->location(), "/");
}

}  // namespace
}  // namespace vt
