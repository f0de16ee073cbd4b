#include "features/companies/presentation/company_editor_screen.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/companies/data/company_applications_repository.h"
#include "features/companies/presentation/form_field.h"
#include "support/screen_fixture.h"
#include "ui/empty_state.h"

namespace vt {
namespace {

class CompanyEditorScreenTest : public test::ScreenTest {
 protected:
  std::unique_ptr<CompanyEditorScreen> open(std::optional<QString> companyId, bool welcome = false) {
    auto screen = std::make_unique<CompanyEditorScreen>(*container, *router, companyId, welcome);
    screen->resize(900, 1600);
    screen->show();
    settle();
    return screen;
  }
  static FormField* field(QWidget& screen, const char* key) {
    return screen.findChild<FormField*>(QString("field:") + key);
  }
};

TEST_F(CompanyEditorScreenTest, AnUnknownCompanyIsNotSavedAsANewOne) {
  start({test::company("c1", "Arta")});
  auto screen = open(QString("missing"));
  EXPECT_FALSE(screen->isLoaded());
  EXPECT_TRUE(screen->findChild<EmptyState*>("editorMissing")->isVisible());
  EXPECT_FALSE(screen->findChild<QPushButton*>("editorSave")->isEnabled());
  screen->save();
  settle();
  EXPECT_EQ(router->location(), "/");
}

TEST_F(CompanyEditorScreenTest, AnEditKeepsWhatTheFormDoesNotShowAndTrimsWhatItDoes) {
  Company stored = test::company("c1", "Arta");
  stored.logoBase64 = "bG9nbw==";
  stored.fiscalYearStartMonth = 4;
  start({stored});
  auto screen = open(QString("c1"));
  ASSERT_TRUE(screen->isLoaded());
  EXPECT_EQ(field(*screen, "name")->text(), "Arta");
  field(*screen, "name")->setText("  Arta Trade  ");
  field(*screen, "city")->setText(" Prizren ");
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
  field(*screen, "name")->setText("   ");
  field(*screen, "nui")->setText("8112345a");
  screen->save();
  settle();
  EXPECT_EQ(field(*screen, "name")->error(), "Required");
  EXPECT_EQ(field(*screen, "nui")->error(), "Not a valid number");

  field(*screen, "name")->setText("Arta");
  field(*screen, "nui")->setText("");
  screen->findChild<QComboBox*>("legalForm")->setCurrentText("B.I.");
  EXPECT_EQ(screen->findChild<QComboBox*>("taxRegime")->itemText(0), "By legal form: presumptive 9 % (B.I.)");
  screen->save();
  settle();
  const QList<CompanyApplication> filed = waitFor(container->read(companyApplicationsRepositoryProvider)->all());
  ASSERT_EQ(filed.size(), 1);
  EXPECT_EQ(filed.first().kind, "own");
  EXPECT_EQ(router->location(), "/welcome");
}

}  // namespace
}  // namespace vt
