/*
 * Exercises the form that edits a stored company or takes down a new one. A test starts the
 * fixture, opens the screen with an id or without one, fills fields through a small helper and
 * saves. The stored company passes through fromForm, which lays the form's values over it and
 * keeps the rest. Saving then ends in the repository, in an application when apply mode is on, or
 * in a message that leaves the form as it was.
 */
#include "features/companies/presentation/company_editor_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/companies/data/company_applications_repository.h"
#include "features/companies/data/local_companies_repository.h"
#include "features/companies/letterhead_card.h"
#include "support/screen_fixture.h"
#include "ui/empty_state.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// The local companies, whose writes fail while `failing` holds and which keep
// every company written.
class FlakyCompanies : public LocalCompaniesRepository {
 public:
  using LocalCompaniesRepository::LocalCompaniesRepository;
  Future<void> upsert(const Company& company) override {
    // The failed future is returned before the company is noted, so the written list counts only
    // the saves handed on to the local repository.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    written << company;
    return LocalCompaniesRepository::upsert(company);
  }
  bool failing = false;
  QList<Company> written;
};

class CompanyEditorScreenTest : public test::ScreenTest {
 protected:
  // Without an id the screen opens for a new company; with one it looks for the stored company.
  std::unique_ptr<CompanyEditorScreen> open(std::optional<QString> companyId, bool welcome = false) {
    auto screen = std::make_unique<CompanyEditorScreen>(*container, *router, companyId, welcome);
    screen->resize(900, 1600);
    screen->show();
    settle();
    return screen;
  }
  // The name is the registry name field; the other keys are form fields.
  struct Field {
    // Holds a reference, so a Field must not outlive its screen. The tests create one for a single
    // expression and let it go.
    QWidget& screen;
    QString key;
    QString text() const { return edit()->text(); }
    void setText(const QString& text) const { edit()->setText(text); }
    // The lookup is not checked for null, so the key has to be one that the form really contains.
    QLineEdit* edit() const {
      return key == "name" ? screen.findChild<QLineEdit*>("arbkName")
                           : screen.findChild<FormField*>("field:" + key)->input();
    }
    std::optional<QString> error() const {
      if (key != "name") return screen.findChild<FormField*>("field:" + key)->error();
      auto* message = screen.findChild<QLabel*>("arbkNameError");
      // The label may keep old text while it is hidden, so visibility decides whether there is an
      // error. isVisibleTo asks whether the label would show along with the screen, whatever the
      // state of the screen's own window.
      return message->isVisibleTo(&screen) ? std::optional<QString>(message->text()) : std::nullopt;
    }
    // Lets the temporary returned by field() be used with an arrow, in the same way as the widget
    // pointers around it.
    const Field* operator->() const { return this; }
  };
  static Field field(QWidget& screen, const char* key) { return Field{screen, QString(key)}; }
};

TEST_F(CompanyEditorScreenTest, AnUnknownCompanyIsNotSavedAsANewOne) {
  start({test::company("c1", "Arta")});
  auto screen = open(QString("missing"));
  EXPECT_FALSE(screen->isLoaded());
  EXPECT_TRUE(screen->findChild<EmptyState*>("editorMissing")->isVisible());
  EXPECT_FALSE(screen->findChild<QPushButton*>("editorSave")->isEnabled());
  // Calls save directly, past the disabled button, to show that the method itself does nothing for
  // a company that was not found. The unchanged location shows that the screen was not left.
  screen->save();
  settle();
  EXPECT_EQ(router->location(), "/");
}

TEST_F(CompanyEditorScreenTest, AnEditKeepsWhatTheFormDoesNotShowAndTrimsWhatItDoes) {
  Company stored = test::company("c1", "Arta");
  // The logo and a starting month other than the default 1 are set because the form does not edit
  // them: a company rebuilt from the fields alone would lose both.
  stored.logoBase64 = "bG9nbw==";
  stored.fiscalYearStartMonth = 4;
  start({stored});
  auto screen = open(QString("c1"));
  ASSERT_TRUE(screen->isLoaded());
  EXPECT_EQ(field(*screen, "name")->text(), "Arta");
  field(*screen, "name")->setText("  Arta Trade  ");
  field(*screen, "city")->setText(" Prizren ");
  // The stored company is the base, and only what the form shows is replaced, with the surrounding
  // spaces removed.
  const Company edited = screen->fromForm(stored);
  EXPECT_EQ(edited.name, "Arta Trade");
  EXPECT_EQ(edited.city, "Prizren");
  EXPECT_EQ(edited.logoBase64, stored.logoBase64);
  EXPECT_EQ(edited.fiscalYearStartMonth, 4);
  EXPECT_EQ(edited.modules, stored.modules);
}

TEST_F(CompanyEditorScreenTest, ANewCompanyIsCheckedAndAppliedForInApplyMode) {
  start({}, {applyModeProvider.overrideWithValue(true)});
  auto screen = open(std::nullopt, true);
  ASSERT_TRUE(screen->isLoaded());
  // A name of spaces alone counts as missing, and one letter makes the number invalid. Both errors
  // appear after a single save, so checking does not stop at the first.
  field(*screen, "name")->setText("   ");
  field(*screen, "nui")->setText("8112345a");
  screen->save();
  settle();
  EXPECT_EQ(field(*screen, "name")->error(), "Required");
  EXPECT_EQ(field(*screen, "nui")->error(), "Not a valid number");

  field(*screen, "name")->setText("Arta");
  // An empty number is accepted; only one that is filled in wrongly blocks the save.
  field(*screen, "nui")->setText("");
  screen->findChild<QComboBox*>("legalForm")->setCurrentText("B.I.");
  // The first entry spells out what the automatic choice means for the legal form just selected,
  // so it has to be rewritten when the form changes.
  EXPECT_EQ(screen->findChild<QComboBox*>("taxRegime")->itemText(0), "By legal form: presumptive 9 % (B.I.)");
  screen->save();
  settle();
  // In apply mode the save files an application, so the result is looked up among the applications
  // instead of the companies.
  const QList<CompanyApplication> filed = waitFor(container->read(companyApplicationsRepositoryProvider)->all());
  ASSERT_EQ(filed.size(), 1);
  EXPECT_EQ(filed.first().kind, "own");
  EXPECT_EQ(router->location(), "/welcome");
}

TEST_F(CompanyEditorScreenTest, ADesignChangeIsSavedWithTheEditAndAFailedSaveKeepsWhatWasTyped) {
  Company stored = test::company("c1", "Arta");
  // The stored logo is what enables the row for showing it in the design panel.
  stored.logoBase64 = "bG9nbw==";
  auto companies = std::make_shared<FlakyCompanies>(QList<Company>{stored});
  start({stored}, {companiesRepositoryProvider.overrideWithValue(std::static_pointer_cast<CompaniesRepository>(companies))});
  // Puts the router on the editor's own path first, so that staying there after the failure can be
  // told from leaving after the success.
  router->go("/companies/c1");
  auto screen = open(QString("c1"));
  ASSERT_TRUE(screen->isLoaded());
  EXPECT_TRUE(screen->findChild<LetterheadCard*>()->isVisible());
  auto* panel = screen->findChild<QWidget*>("invoiceDesignPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->findChild<QWidget*>("showLogoRow")->isEnabled()) << "the stored company has a logo";
  QTest::mouseClick(panel->findChild<QWidget*>("layoutChoice_band"), Qt::LeftButton);
  // The swatch is named by its colour without the alpha part. The saved accent is the same colour
  // made opaque, 0xFF2454DA.
  QTest::mouseClick(panel->findChild<QWidget*>("accentRow")->findChild<QWidget*>("swatch_2454DA"), Qt::LeftButton);
  field(*screen, "name")->setText("Arta Trade");

  companies->failing = true;
  QTest::mouseClick(screen->findChild<QPushButton*>("editorSave"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(companies->written.isEmpty());
  EXPECT_EQ(router->location(), "/companies/c1");
  EXPECT_TRUE(screen->findChild<QLabel*>("editorFailure")->isVisible());
  EXPECT_EQ(field(*screen, "name")->text(), "Arta Trade");
  // Asked while the save has failed, this shows that the chosen layout is still held by the form
  // and not only in the lost write.
  EXPECT_EQ(screen->fromForm(stored).invoiceDesign.layout, "band") << "the design stays as chosen";
  EXPECT_TRUE(screen->findChild<QPushButton*>("editorSave")->isEnabled());

  // The second save runs on the same screen without typing or choosing anything again, so what
  // arrives is what survived the failure.
  companies->failing = false;
  QTest::mouseClick(screen->findChild<QPushButton*>("editorSave"), Qt::LeftButton);
  settle();
  // Two saves and one entry: the failed attempt was not recorded.
  ASSERT_EQ(companies->written.size(), 1);
  const Company saved = companies->written.first();
  EXPECT_EQ(saved.name, "Arta Trade");
  EXPECT_EQ(saved.invoiceDesign.layout, "band");
  EXPECT_EQ(saved.invoiceDesign.accent, 0xFF2454DAu);
  EXPECT_EQ(saved.logoBase64, stored.logoBase64);
  // The screen returns to the list only once the write has succeeded.
  EXPECT_EQ(router->location(), "/companies");
}

TEST_F(CompanyEditorScreenTest, ANewCompanyHasNoLetterheadAndTheDefaultDesign) {
  start({});
  auto screen = open(std::nullopt);
  // The letterhead card is not even created for a new company, so the lookup gives null instead of
  // a hidden widget.
  EXPECT_EQ(screen->findChild<LetterheadCard*>(), nullptr);
  // With an empty company as the base and nothing chosen in the panel, the form must yield exactly
  // the default design.
  EXPECT_EQ(screen->fromForm(Company{}).invoiceDesign, InvoiceDesign{});
  EXPECT_FALSE(screen->findChild<QWidget*>("invoiceDesignPanel")->findChild<QWidget*>("showLogoRow")->isEnabled())
      << "no logo yet";
}

}  // namespace
}  // namespace vt
