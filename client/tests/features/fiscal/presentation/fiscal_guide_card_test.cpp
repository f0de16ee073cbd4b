/*
 * Checks the four-step fiscal guide twice: first as a pure function that turns company, till,
 * coupon flag and unit text into four booleans, then as a live card. The card tests feed state in
 * through setInputs, type into widgets found by object name and run saveCode, whose writes land in
 * a companies repository that counts them. The unit text is shared between the card and a line
 * edit owned by the test, which stands for the form's field, so edits are checked in both
 * directions.
 */
#include "features/fiscal/presentation/fiscal_guide_card.h"

#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "features/companies/data/companies_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"

namespace vt {
namespace {

// Step 1 is done by a company code that is not blank or by a number on the till. Without a till,
// step 2 needs that code and a unit of at least 1, so "FK-1" with "0" stays at step 1. A till
// marks steps 2 and 3 whatever the unit says, and coupons mark step 4.
TEST(FiscalGuideSteps, EachStepFollowsTheCodeTheUnitTheTillAndTheCoupons) {
  struct Case {
    const char* name;
    QString companyCode;
    // Three states matter here: nullopt means no till at all, QString() means a till whose number
    // is missing, and a filled string means a till with a number.
    std::optional<QString> deviceNumber;  // a till with this fiscalisation number
    bool hasCoupons;
    QString unit;
    std::array<bool, 4> done;
  };
  const Case cases[] = {
      {"nothing", {}, std::nullopt, false, "1", {false, false, false, false}},
      {"a code of blanks", "   ", std::nullopt, false, "1", {false, false, false, false}},
      {"a code and unit 1", "FK-1", std::nullopt, false, "1", {true, true, false, false}},
      {"unit 2 needs the code", {}, std::nullopt, false, "2", {false, false, false, false}},
      {"unit 0", "FK-1", std::nullopt, false, "0", {true, false, false, false}},
      {"an empty unit", "FK-1", std::nullopt, false, "", {true, false, false, false}},
      {"a unit that is no number", "FK-1", std::nullopt, false, "x", {true, false, false, false}},
      {"the till's number marks step 1", {}, QString("FK-9"), false, "0", {true, true, true, false}},
      {"a till without any number", {}, QString(), false, "1", {false, true, true, false}},
      {"the first coupon", "FK-1", QString("FK-1"), true, "1", {true, true, true, true}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Company company{.id = "c1", .name = "Drita"};
    company.fiscalizationCode = each.companyCode;
    std::optional<FiscalDevice> device;
    // Tests whether the optional is set, not whether its text is empty, so the QString() case
    // still builds a till and reaches steps 2 and 3 without step 1.
    if (each.deviceNumber) device = FiscalDevice{.id = "fd", .companyId = "c1", .fiscalizationNo = *each.deviceNumber};
    EXPECT_EQ(fiscalGuideStepsDone(company, device, each.hasCoupons, each.unit), each.done);
  }
}

// Companies that count their writes and refuse them while `failing` holds.
class CountingCompanies : public CompaniesRepository {
 public:
  Stream<QList<Company>> watch(const QString&) override { return Stream<QList<Company>>::value({}); }
  Future<void> upsert(const Company& company) override {
    // Refuses before the append, so stored holds accepted writes only and an empty list after a
    // failure proves that nothing was kept.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    stored.append(company);
    return Future<void>::value();
  }
  Future<void> remove(const QString&) override { return Future<void>::value(); }
  void dispose() override {}
  QList<Company> stored;
  bool failing = false;
};

class FiscalGuideCardTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    // The override shares the pointer held by the fixture, so a test can flip failing and read
    // stored while the card uses the same repository.
    start({company_}, {companiesRepositoryProvider.overrideWithValue(companies_)});
  }
  const Company company_ = [] {
    Company c{.id = "c1", .name = "Drita"};
    c.fiscalizationCode = QStringLiteral("FK-1");
    return c;
  }();
  std::shared_ptr<CountingCompanies> companies_ = std::make_shared<CountingCompanies>();
};

TEST_F(FiscalGuideCardTest, StoresOnlyAChangedCodeAndKeepsItWhenTheStoreFails) {
  // Declared before the card because the card is given its address; locals are destroyed in
  // reverse order, so the field outlives the card.
  QLineEdit formUnit(QStringLiteral("1"));
  QString wentToForm;
  FiscalGuideCard card(*container, router.get(), &formUnit, [&](const QString& code) { wentToForm = code; });
  card.setInputs(company_, std::nullopt, false);
  card.show();
  settle();
  auto* code = card.findChild<QLineEdit*>("guideCode");
  EXPECT_EQ(code->text(), u"FK-1");

  // Trimmed, this equals the stored "FK-1", so saving must not write.
  code->setText(QStringLiteral("  FK-1 "));
  waitFor(card.saveCode());
  EXPECT_TRUE(companies_->stored.isEmpty());

  code->setText(QStringLiteral(" FK-2 "));
  companies_->failing = true;
  waitFor(card.saveCode());
  settle();
  EXPECT_TRUE(companies_->stored.isEmpty());
  // After a refused write the field keeps exactly what was typed, blanks included, and the save
  // button stays visible, so the user can retry without typing again.
  EXPECT_EQ(code->text(), u" FK-2 ");
  EXPECT_TRUE(card.findChild<QPushButton*>("guideSaveCode")->isVisible());

  companies_->failing = false;
  waitFor(card.saveCode());
  ASSERT_EQ(companies_->stored.size(), 1);
  // The stored value is trimmed, and the write carries the whole company, so the name must survive
  // beside the new code.
  EXPECT_EQ(companies_->stored[0].fiscalizationCode, u"FK-2");
  EXPECT_EQ(companies_->stored[0].name, u"Drita");

  // The callback receives the trimmed code, although setInputs has not been called again with the
  // changed company.
  card.findChild<QPushButton*>("guideGoToForm")->click();
  EXPECT_EQ(wentToForm, u"FK-2");
}

TEST_F(FiscalGuideCardTest, TheUnitFieldIsTheFormsAndATillClosesIt) {
  QLineEdit formUnit(QStringLiteral("1"));
  FiscalGuideCard card(*container, router.get(), &formUnit, {});
  card.setInputs(company_, std::nullopt, false);
  card.show();
  settle();
  auto* unit = card.findChild<QLineEdit*>("guideUnit");
  // The pills share one object name, so the step's own widget is looked up first; a direct search
  // on the card could not tell the steps apart.
  auto pillOf = [&card](int step) {
    return card.findChild<QWidget*>(QStringLiteral("guideStep%1").arg(step))->findChild<AppPill*>("guideStepPill");
  };
  EXPECT_EQ(pillOf(2)->text(), u"Accepted");
  // With company code "FK-1", the unit alone decides step 2 here: 0 turns the pill to Pending and
  // 4 turns it back to success, without another setInputs.
  unit->setText(QStringLiteral("0"));
  EXPECT_EQ(formUnit.text(), u"0");
  EXPECT_EQ(pillOf(2)->text(), u"Pending");
  EXPECT_EQ(pillOf(2)->tone(), PillTone::warning);
  formUnit.setText(QStringLiteral("4"));
  EXPECT_EQ(unit->text(), u"4");
  EXPECT_EQ(pillOf(2)->tone(), PillTone::success);

  // A changed stored code replaces what was typed.
  card.findChild<QLineEdit*>("guideCode")->setText(QStringLiteral("typed"));
  Company recoded = company_;
  recoded.fiscalizationCode = QStringLiteral("FK-7");
  card.setInputs(recoded, std::nullopt, false);
  EXPECT_EQ(card.findChild<QLineEdit*>("guideCode")->text(), u"FK-7");

  // This till has no fiscalisation number; its presence alone locks the unit and swaps the form
  // button for the one that issues a sale.
  card.setInputs(recoded, FiscalDevice{.id = "fd", .companyId = "c1"}, false);
  EXPECT_FALSE(unit->isEnabled());
  EXPECT_FALSE(card.findChild<QPushButton*>("guideGoToForm")->isVisible());
  EXPECT_TRUE(card.findChild<QPushButton*>("guideIssueSale")->isVisible());
  // Once a coupon exists the last step is done, so the sale button goes as well.
  card.setInputs(recoded, FiscalDevice{.id = "fd", .companyId = "c1"}, true);
  EXPECT_FALSE(card.findChild<QPushButton*>("guideIssueSale")->isVisible());
}

}  // namespace
}  // namespace vt
