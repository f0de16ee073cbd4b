#include "features/onboarding/presentation/welcome_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/auth/data/fresh_sign_up.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/data/local_company_applications_repository.h"
#include "features/companies/data/local_companies_repository.h"
#include "features/partners/data/arbk_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/awaitables.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/app_switch.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// Local companies whose writes take a moment, as a server's do.
class SlowCompanies : public LocalCompaniesRepository {
 public:
  Future<void> upsert(const Company& company) override {
    Future<void> waiting = delay(std::chrono::milliseconds(30));
    co_await waiting;
    Future<void> writing = LocalCompaniesRepository::upsert(company);
    co_await writing;
  }
};

// Applications stored at once whose submission returns only once let go, as
// the server's does while it still tells the staff.
class HeldApplications : public LocalCompanyApplicationsRepository {
 public:
  Future<void> submit(CompanyApplication application, std::optional<QByteArray> certificate,
                      std::optional<QString> certificateName, UploadProgress progress) override {
    Future<void> storing = LocalCompanyApplicationsRepository::submit(
        std::move(application), std::move(certificate), std::move(certificateName), std::move(progress));
    co_await storing;
    Future<void> held = gate.future();
    co_await held;
  }

  Completer<void> gate;
};

class WelcomeScreenTest : public test::ScreenTest {
 protected:
  std::unique_ptr<WelcomeScreen> open(bool applying, const QString& userName = "Arta Krasniqi Berisha",
                                      std::shared_ptr<CompaniesRepository> companies = nullptr,
                                      std::shared_ptr<CompanyApplicationsRepository> applications = nullptr) {
    std::vector<Override> overrides{applyModeProvider.overrideWithValue(applying),
               currentUserProvider.overrideWithValue(AppUser{.id = "u1", .name = userName,
                                                             .email = "arta@example.com", .teamId = "f1"}),
               arbkRepositoryProvider.overrideWithValue(std::static_pointer_cast<ArbkRepository>(
                   std::make_shared<LocalArbkRepository>(QList<ArbkBusiness>{{.nui = "811234567",
                                                                              .name = "Arta Tregti SH.P.K.",
                                                                              .kind = "SH.P.K.",
                                                                              .municipality = ""}})))};
    if (companies) overrides.push_back(companiesRepositoryProvider.overrideWithValue(companies));
    if (applications) overrides.push_back(companyApplicationsRepositoryProvider.overrideWithValue(applications));
    start({}, std::move(overrides));
    container->notifier(freshSignUpProvider).set(true);
    router->go("/welcome");
    auto screen = std::make_unique<WelcomeScreen>(*container, *router);
    screen->resize(900, 1400);
    screen->show();
    settle();
    return screen;
  }
  // The company name is the registry name field; the rest are form fields.
  static void type(QWidget& screen, const char* field, const QString& text) {
    if (QString(field) == "companyName")
      screen.findChild<QLineEdit*>("arbkName")->setText(text);
    else
      screen.findChild<FormField*>(field)->input()->setText(text);
  }
  static void send(QWidget& screen) {
    QTest::mouseClick(screen.findChild<QPushButton*>("saveBusiness"), Qt::LeftButton);
    settle();
  }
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
  EXPECT_EQ(screen->findChild<QLabel*>("welcomeGreeting")->text(), "Welcome, ");
  EXPECT_TRUE(screen->findChild<QWidget*>("journey")->isVisible());
  EXPECT_EQ(screen->findChild<QPushButton*>("saveBusiness")->text(), "Send application");

  type(*screen, "companyName", "Arta Trade");
  auto* vat = screen->findChild<AppToggleRow*>("vatRegistered");
  vat->setValue(true);
  type(*screen, "vatNumber", "330012345");
  vat->setValue(false);
  send(*screen);
  EXPECT_TRUE(screen->findChild<QLabel*>("unitsMissing")->isVisible());
  EXPECT_TRUE(filed().isEmpty());

  type(*screen, "unitName", "Dyqani");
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
  EXPECT_EQ(application.company.value("vat_number", Json("?")), Json(""));
  EXPECT_EQ(application.company.value("accountant_email", Json("")), Json("libra@example.com"));
  ASSERT_EQ(application.units().size(), 1u);
  EXPECT_EQ(application.units()[0].activities, QStringList({"retail"}));
  EXPECT_FALSE(container->read(freshSignUpProvider));
  EXPECT_EQ(router->location(), "/");
}

// The stored application leads the router away from the page before its
// submission returns: the sign-up still ends once it does.
TEST_F(WelcomeScreenTest, TheSignUpEndsWhenTheApplicationReturnsAfterThePageWasLeft) {
  auto applications = std::make_shared<HeldApplications>();
  auto screen = open(true, "Arta", nullptr, applications);
  type(*screen, "companyName", "Arta Trade");
  QTest::keyClicks(screen->findChild<FormField*>("unitName")->input(), "Dyqani");
  QTest::mouseClick(screen->findChild<QPushButton*>("activity:retail"), Qt::LeftButton);
  send(*screen);
  ASSERT_EQ(filed().size(), 1);
  EXPECT_TRUE(container->read(freshSignUpProvider)) << "the submission has not returned yet";

  screen.reset();
  applications->gate.complete();
  settle();
  EXPECT_FALSE(container->read(freshSignUpProvider));
}

TEST_F(WelcomeScreenTest, ARegistryPickFillsTheFormAndSendingShowsTheScreenBusy) {
  auto screen = open(false, "Arta", std::make_shared<SlowCompanies>());
  screen->findChild<QComboBox*>("legalForm")->setCurrentText("B.I.");
  type(*screen, "city", "Prizren");
  QTest::keyClicks(screen->findChild<QLineEdit*>("arbkName"), "Arta");
  ASSERT_TRUE(runEventsUntil([&] { return screen->findChild<QWidget*>("arbkSuggestion") != nullptr; },
                             std::chrono::seconds(2)));
  QTest::mouseClick(screen->findChild<QWidget*>("arbkSuggestion"), Qt::LeftButton);
  settle();
  EXPECT_EQ(screen->findChild<QLineEdit*>("arbkName")->text(), "Arta Tregti SH.P.K.");
  EXPECT_EQ(screen->findChild<FormField*>("nui")->text(), "811234567");
  EXPECT_EQ(screen->findChild<FormField*>("city")->text(), "Prizren") << "an entry without a town keeps the typed one";
  EXPECT_EQ(screen->findChild<QComboBox*>("legalForm")->currentText(), "SH.P.K.");

  auto* save = screen->findChild<QPushButton*>("saveBusiness");
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(screen->isBusy());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(screen->findChild<QWidget*>("saveBusinessSpinner")->isVisible());
  ASSERT_TRUE(runEventsUntil([&] { return router->location() == "/"; }, std::chrono::seconds(2)));
  const std::optional<QString> office = waitFor(container->readFuture(officeCompanyIdProvider));
  EXPECT_TRUE(office.has_value());
}

}  // namespace
}  // namespace vt
