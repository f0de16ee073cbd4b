/*
 * Steps through the new client wizard as a user would, with next() checking the current step
 * before it moves on. open() builds the container with a small local registry and with apply mode
 * on or off. That mode decides the ending: the main button either creates the client and opens its
 * page, or files an application. type() and error() hide that the company name lives in a
 * different kind of field from the others.
 */
#include "features/companies/presentation/new_client_wizard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/companies/data/company_applications_repository.h"
#include "features/partners/data/arbk_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_switch.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// nullopt stands for an office without a list of its own, which brings up the eleven built-in
// banks.
TEST(BankSuggestions, TheOfficeListElseTheBuiltInOne) {
  EXPECT_EQ(bankSuggestions(QStringList({"Banka Ime"})), QStringList({"Banka Ime"}));
  const QStringList builtIn = bankSuggestions(std::nullopt);
  EXPECT_EQ(builtIn.size(), 11);
  EXPECT_EQ(builtIn.first(), "Banka Ekonomike");
}

class NewClientWizardTest : public test::ScreenTest {
 protected:
  // Apply mode is fixed by an override before the wizard is built. settle() lets its first work
  // finish before a test touches the fields.
  std::unique_ptr<NewClientWizard> open(bool applying) {
    start({}, {applyModeProvider.overrideWithValue(applying),
               arbkRepositoryProvider.overrideWithValue(std::static_pointer_cast<ArbkRepository>(registry))});
    auto wizard = std::make_unique<NewClientWizard>(*container, *router);
    wizard->show();
    settle();
    return wizard;
  }
  // The company name is the registry name field; the rest are form fields.
  static void type(QWidget& wizard, const char* field, const QString& text) {
    // setText replaces the whole text and does not emit textEdited, as real typing does; tests
    // that depend on typing use keyClicks instead.
    if (QString(field) == "companyName")
      wizard.findChild<QLineEdit*>("arbkName")->setText(text);
    else
      wizard.findChild<FormField*>(field)->input()->setText(text);
  }
  static std::optional<QString> error(QWidget& wizard, const char* field) {
    if (QString(field) == "companyName") {
      auto* message = wizard.findChild<QLabel*>("arbkNameError");
      // The label exists even without an error, so its visibility decides. isVisibleTo asks about
      // the label within the wizard, whether or not the wizard itself is shown.
      return message->isVisibleTo(&wizard) ? std::optional<QString>(message->text()) : std::nullopt;
    }
    return wizard.findChild<FormField*>(field)->error();
  }

  // The second entry has no municipality, to show that an empty registry value does not wipe a
  // typed town.
  std::shared_ptr<LocalArbkRepository> registry = std::make_shared<LocalArbkRepository>(QList<ArbkBusiness>{
      {.nui = "811234567", .name = "Drita Gashi B.I.", .kind = "B.I.", .status = "Aktiv", .municipality = "Vushtrri"},
      {.nui = "810000111", .name = "Drini Invest", .kind = "SH.A.", .status = "Aktiv", .municipality = ""}});
};

TEST_F(NewClientWizardTest, EachStepChecksItsOwnFields) {
  auto wizard = open(false);
  struct Case {
    const char* what;
    const char* field;
    QString text;
    bool passes;
  };
  // Step 0: the name is required, a NUI is optional but 8 or 9 digits.
  EXPECT_FALSE(wizard->next());
  EXPECT_EQ(error(*wizard, "companyName"), "Required");
  type(*wizard, "companyName", "Drini");
  const Case nuis[] = {{"seven digits", "nui", "8112345", false}, {"eight digits", "nui", "81123456", true}};
  for (const Case& each : nuis) {
    type(*wizard, each.field, each.text);
    EXPECT_EQ(wizard->next(), each.passes) << each.what;
    // A passing check has already moved to step 1, so the wizard goes back to keep the NUI tests
    // on step 0.
    if (each.passes) wizard->back();
  }
  auto* nui = wizard->findChild<FormField*>("nui")->input();
  nui->clear();
  // The letter is dropped and input stops at nine digits, so 81a1234567890 becomes 811234567.
  QTest::keyClicks(nui, "81a1234567890");
  EXPECT_EQ(nui->text(), "811234567");
  ASSERT_TRUE(wizard->next());

  // Step 1: an e-mail is optional but well formed.
  type(*wizard, "email", "not-an-address");
  EXPECT_FALSE(wizard->next());
  // Spaces alone count as no e-mail, so the step passes.
  type(*wizard, "email", "  ");
  ASSERT_TRUE(wizard->next());

  // Step 2: a fiscal number is optional but 8 to 10 digits.
  type(*wizard, "fiscalNumber", "12");
  EXPECT_FALSE(wizard->next());
  type(*wizard, "fiscalNumber", "");
  ASSERT_TRUE(wizard->next());
  // Steps count from 0, so three passed checks end on step 3.
  EXPECT_EQ(wizard->step(), 3);
}

TEST_F(NewClientWizardTest, PickingARegistryEntryFillsTheNuiTownAndLegalFormButNotTheRest) {
  struct Case {
    const char* what;
    const char* typed;
    QString name, nui, city, legalForm;
  };
  const Case cases[] = {
      {"an entry with a town", "Drita", "Drita Gashi B.I.", "811234567", "Vushtrri", "B.I."},
      {"an entry without a town keeps the typed one", "Drini", "Drini Invest", "810000111", "Prizren", "SH.A."},
  };
  for (const Case& each : cases) {
    // The wizard is local to the loop, so the previous one is destroyed before open() starts a new
    // container.
    auto wizard = open(false);
    // Both fields are filled before the pick to show what it overwrites: "Vushtrri" replaces
    // "Prizren", an empty town leaves it, and the fiscal number is never touched.
    type(*wizard, "city", "Prizren");
    type(*wizard, "fiscalNumber", "600000001");
    QTest::keyClicks(wizard->findChild<QLineEdit*>("arbkName"), each.typed);
    // The suggestion appears only after the lookup has run through the event loop, so the test
    // waits up to two seconds.
    ASSERT_TRUE(runEventsUntil([&] { return wizard->findChild<QWidget*>("arbkSuggestion") != nullptr; },
                               std::chrono::seconds(2)))
        << each.what;
    QTest::mouseClick(wizard->findChild<QWidget*>("arbkSuggestion"), Qt::LeftButton);
    settle();
    EXPECT_EQ(wizard->findChild<QLineEdit*>("arbkName")->text(), each.name) << each.what;
    EXPECT_EQ(wizard->findChild<FormField*>("nui")->text(), each.nui) << each.what;
    EXPECT_EQ(wizard->findChild<FormField*>("city")->text(), each.city) << each.what;
    EXPECT_EQ(wizard->findChild<QComboBox*>("legalForm")->currentText(), each.legalForm) << each.what;
    EXPECT_EQ(wizard->findChild<FormField*>("fiscalNumber")->text(), "600000001") << each.what;
    EXPECT_EQ(wizard->company().name, each.name) << each.what;
  }
}

TEST_F(NewClientWizardTest, TheSummaryShowsExemptAndTheCompanyDropsAVatNumberOutsideVat) {
  auto wizard = open(false);
  type(*wizard, "companyName", "Drini");
  wizard->findChild<QComboBox*>("legalForm")->setCurrentText("B.I.");
  ASSERT_TRUE(wizard->next());
  type(*wizard, "address", "Rr. Nënë Tereza");
  type(*wizard, "city", "Prizren");
  ASSERT_TRUE(wizard->next());
  auto* vat = wizard->findChild<AppToggleRow*>("vatRegistered");
  // The number is entered while the switch is on and the switch is then turned off, so a number
  // left in the field must not reach company().
  vat->setValue(true);
  type(*wizard, "vatNumber", "330011223");
  vat->setValue(false);
  ASSERT_TRUE(wizard->next());

  const auto rows = wizard->summaryRows();
  ASSERT_EQ(rows.size(), 9);
  // The first row joins the name and the legal form; the address row joins street and town in the
  // same way.
  EXPECT_EQ(rows[0].second, "Drini (B.I.)");
  EXPECT_EQ(rows[4].second, "Exempt / 0 %");
  EXPECT_EQ(rows[5].second, "Rr. Nënë Tereza, Prizren");
  EXPECT_EQ(wizard->company().vatNumber, "");
  EXPECT_FALSE(wizard->company().isVatRegistered);
  EXPECT_EQ(wizard->company().nui, "");
}

TEST_F(NewClientWizardTest, ApplyModeNeedsUnitsAndFilesAClientApplication) {
  auto wizard = open(true);
  type(*wizard, "companyName", "Drini");
  // The name is filled in, so only the missing unit can hold the step back.
  EXPECT_FALSE(wizard->next());
  EXPECT_TRUE(wizard->findChild<QLabel*>("unitsMissing")->isVisible());
  type(*wizard, "unitName", "Zyra");
  // setText leaves the cursor at the end, so these keys are added as user edits and make "Zyra 1".
  QTest::keyClicks(wizard->findChild<FormField*>("unitName")->input(), " 1");
  QTest::mouseClick(wizard->findChild<QPushButton*>("activity:services"), Qt::LeftButton);
  ASSERT_TRUE(wizard->next());
  ASSERT_TRUE(wizard->next());
  ASSERT_TRUE(wizard->next());
  EXPECT_EQ(wizard->findChild<QPushButton*>("wizardMain")->text(), "Send application");
  wizard->findChild<QPlainTextEdit*>("applyNote")->setPlainText("  Two units soon  ");
  QTest::mouseClick(wizard->findChild<QPushButton*>("wizardMain"), Qt::LeftButton);
  settle();
  const QList<CompanyApplication> filed = waitFor(container->read(companyApplicationsRepositoryProvider)->all());
  ASSERT_EQ(filed.size(), 1);
  EXPECT_EQ(filed.first().kind, "client");
  // The spaces around the note are trimmed before it is filed.
  EXPECT_EQ(filed.first().note, "Two units soon");
  EXPECT_EQ(filed.first().name(), "Drini");
  // The wizard closes itself once the application has gone through.
  EXPECT_FALSE(wizard->isVisible());
}

TEST_F(NewClientWizardTest, TheLocalBackendCreatesTheClientAndOpensItsPage) {
  auto wizard = open(false);
  type(*wizard, "companyName", "  Drini  ");
  // The name is the only required entry outside apply mode, so three steps pass with nothing else
  // filled in.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(wizard->next());
  EXPECT_EQ(wizard->findChild<QPushButton*>("wizardMain")->text(), "Create client");
  QTest::mouseClick(wizard->findChild<QPushButton*>("wizardMain"), Qt::LeftButton);
  settle();
  // Only the start of the path is compared, because the new client's id is not known here.
  EXPECT_TRUE(router->location().startsWith("/klientet/")) << router->location().toStdString();
  EXPECT_FALSE(wizard->isVisible());
}

}  // namespace
}  // namespace vt
