/*
 * Checks how a company's code, till, coupons, applications and requests become a four-step status,
 * and that the card built on it opens the cashiers. Most of the work is a table: a row gives the
 * inputs of fiscalStatusOf() and the expected stage, step flags, actions and request lines. That
 * function takes the date and the support address as arguments, so these checks need neither a
 * clock nor a container. The card test at the end does need the screen fixture.
 */
#include "features/fiscal/presentation/fiscal_status_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "support/screen_fixture.h"

#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"

namespace vt {
namespace {

using Action = FiscalStatusStep::Action;

// A fixed day keeps the texts stable. It shows up in a line when a request has no date of its own.
const QDate kToday{2026, 12, 14};
const QString kSupport = QStringLiteral("ndihma@vantorel.example");

// Just the day varies; year and month are fixed, so day 10 appears as 10.12.2026.
FiscalRequest unit(const QString& id, const QString& status, int day, const QString& reviewNote = {}) {
  return {.id = id, .companyId = "c1", .kind = "unit", .status = status, .reviewNote = reviewNote,
          .createdAt = QDateTime(QDate(2026, 12, day), QTime(9, 0))};
}

// Left without a date and a review note, which is why a rejected till in the table ends in a bare
// "Request not accepted: ".
FiscalRequest till(const QString& id, const QString& status, Json details) {
  return {.id = id, .companyId = "c1", .kind = "pos", .status = status, .details = std::move(details)};
}

// Unit 2 and POS 3 differ, so a text that swapped them would be caught.
FiscalDevice device(const QString& environment) {
  return {.id = "fd-c1", .companyId = "c1", .environment = environment, .businessId = 811234567, .branchId = 2,
          .posId = 3};
}

// Writes one digit per step for the chosen member, so "1100" means that steps 1 and 2 have the
// flag. Comparing whole strings also checks that there are exactly four steps.
std::string flags(const FiscalStatus& status, bool FiscalStatusStep::*flag) {
  std::string text;
  for (const FiscalStatusStep& step : status.steps) text += step.*flag ? '1' : '0';
  return text;
}

// One loop runs all the rows, so a new situation needs a row and no new code.
TEST(FiscalStatus, StepsStageActionsAndRequestBoxesFollowTheData) {
  struct Case {
    const char* name;
    // An empty code stands for a company that has no fiscalisation number yet.
    QString code;
    std::optional<FiscalDevice> device;
    bool hasCoupons;
    QList<FiscalRequest> requests;
    QList<CompanyApplication> applications;
    // From here on the members are expectations; those above are inputs.
    FiscalStage stage;
    const char* done;
    const char* current;
    std::array<Action, 4> actions;
    // Steps 2 and 3 are the ones that can show requests; the lines are expected in this order.
    QStringList step2Boxes;
    QStringList step3Boxes;
  };
  // Sending the certificate completes step 1 alone: the flags go from "0000" to "1000".
  const CompanyApplication withCertificate{.certificatePath = QStringLiteral("c1/cert.pdf"),
                                           .companyId = QStringLiteral("c1")};
  // Some rules the rows pin down: a code or an approved unit request completes steps 1 and 2 even
  // without a certificate. A pending request takes away the button of its step, a rejected one
  // leaves it. With u2 pending ahead of the rejected u1, just u2 is shown. A till completes step 3
  // and hides approved till requests, while pending and rejected ones stay. Coupons complete step
  // 4, but the stage is live only if the till is also in production: "test with coupons" has
  // "1111" and is still inTest.
  const Case cases[] = {
      {"nothing yet", {}, std::nullopt, false, {}, {}, FiscalStage::underReview, "0000", "1100",
       {Action::none, Action::applyForFiscalisation, Action::none, Action::none}, {}, {}},
      {"certificate sent with the application", {}, std::nullopt, false, {}, {withCertificate},
       FiscalStage::underReview, "1000", "0100",
       {Action::none, Action::applyForFiscalisation, Action::none, Action::none}, {}, {}},
      {"a code and no till", "FK-1", std::nullopt, false, {}, {}, FiscalStage::underReview, "1100", "0010",
       {Action::none, Action::none, Action::applyForPos, Action::none}, {}, {}},
      {"a pending unit request", {}, std::nullopt, false, {unit("u1", "pending", 10)}, {}, FiscalStage::underReview,
       "0000", "1100", {Action::none, Action::none, Action::none, Action::none},
       {"Request is with Vantorel · sent 10.12.2026"}, {}},
      {"a rejected unit request", {}, std::nullopt, false, {unit("u1", "rejected", 10, "Mungon NUI")}, {},
       FiscalStage::underReview, "0000", "1100",
       {Action::none, Action::applyForFiscalisation, Action::none, Action::none},
       {"Request not accepted: Mungon NUI"}, {}},
      {"a new request after a rejection", {}, std::nullopt, false,
       {unit("u2", "pending", 12), unit("u1", "rejected", 3, "Mungon NUI")}, {}, FiscalStage::underReview, "0000",
       "1100", {Action::none, Action::none, Action::none, Action::none},
       {"Request is with Vantorel · sent 12.12.2026"}, {}},
      {"an approved unit request", {}, std::nullopt, false, {unit("u1", "approved", 10)}, {},
       FiscalStage::underReview, "1100", "0010", {Action::none, Action::none, Action::applyForPos, Action::none}, {},
       {}},
      {"a pending till request hides the button", "FK-1", std::nullopt, false,
       {till("p1", "pending", Json{{"name", "Arka 1"}, {"pos_id", 1}})}, {}, FiscalStage::underReview, "1100", "0010",
       {Action::none, Action::none, Action::none, Action::none}, {}, {"Arka 1 · POS 1 · pending with Vantorel"}},
      {"a rejected till request keeps it", "FK-1", std::nullopt, false,
       {till("p1", "rejected", Json{{"name", "Arka 1"}})}, {}, FiscalStage::underReview, "1100", "0010",
       {Action::none, Action::none, Action::applyForPos, Action::none}, {}, {"Request not accepted: "}},
      {"a till request without number or name", "FK-1", std::nullopt, false,
       {till("p1", "pending", Json::object())}, {}, FiscalStage::underReview, "1100", "0010",
       {Action::none, Action::none, Action::none, Action::none}, {}, {" · POS 1 · pending with Vantorel"}},
      {"a till drops approved till requests", {}, device("test"), false,
       {till("p1", "approved", Json{{"name", "Arka 1"}}), till("p2", "pending", Json{{"name", "Arka 2"}, {"pos_id", 2}}),
        till("p3", "rejected", Json{{"name", "Arka 3"}})},
       {}, FiscalStage::inTest, "1110", "0001",
       {Action::none, Action::none, Action::none, Action::employeesAndTillStaff}, {},
       {"Arka 2 · POS 2 · pending with Vantorel", "Request not accepted: "}},
      {"production without coupons is still in test", {}, device("prod"), false, {}, {}, FiscalStage::inTest, "1110",
       "0001", {Action::none, Action::none, Action::none, Action::employeesAndTillStaff}, {}, {}},
      {"production with coupons is live", {}, device("prod"), true, {}, {}, FiscalStage::live, "1111", "0000",
       {Action::none, Action::none, Action::none, Action::none}, {}, {}},
      {"test with coupons stays in test", {}, device("test"), true, {}, {}, FiscalStage::inTest, "1111", "0000",
       {Action::none, Action::none, Action::none, Action::none}, {}, {}},
  };
  const AppL10nEn l10n;
  for (const Case& each : cases) {
    // Adds the row's name to a failure, as the line number is the same for all rows.
    SCOPED_TRACE(each.name);
    Company company{.id = "c1", .name = "Drita"};
    company.fiscalizationCode = each.code;
    const FiscalStatus status =
        fiscalStatusOf(company, each.device, each.hasCoupons, each.applications, each.requests, l10n, kToday, kSupport);
    EXPECT_EQ(status.stage, each.stage);
    EXPECT_EQ(flags(status, &FiscalStatusStep::done), each.done);
    EXPECT_EQ(flags(status, &FiscalStatusStep::current), each.current);
    // The index starts at 0 and the message counts from 1, like the steps on screen.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(status.steps[i].action, each.actions[i]) << "step " << i + 1;
    QStringList step2, step3;
    // steps[1] is step 2 and steps[2] is step 3.
    for (const auto& box : status.steps[1].boxes) step2 << box.line;
    for (const auto& box : status.steps[2].boxes) step3 << box.line;
    EXPECT_EQ(step2, each.step2Boxes);
    EXPECT_EQ(step3, each.step3Boxes);
    EXPECT_TRUE(status.steps[3].boxes.isEmpty());
  }
}

TEST(FiscalStatus, DetailsNameTheCodeTheTillAndTheSupportAddress) {
  const AppL10nEn en;
  Company company{.id = "c1", .name = "Drita"};
  // With no inputs at all the four details still have a text, and the first names the support
  // address.
  FiscalStatus status = fiscalStatusOf(company, std::nullopt, false, {}, {}, en, kToday, kSupport);
  EXPECT_EQ(status.steps[0].detail, "Missing: send it to " + kSupport);
  EXPECT_EQ(status.steps[1].detail, u"Vantorel is on it; usually 1–3 working days");
  EXPECT_EQ(status.steps[2].detail, u"Opens once ATK accepts the request");
  EXPECT_EQ(status.steps[3].detail, u"Ring up a sale at the till and the receipt comes out with a QR");

  company.fiscalizationCode = QStringLiteral("FK-2026-7");
  status = fiscalStatusOf(company, device("prod"), false, {}, {}, en, kToday, kSupport);
  // No application is passed in: the code alone is enough for this text.
  EXPECT_EQ(status.steps[0].detail, u"Sent with the application");
  EXPECT_EQ(status.steps[1].detail, u"Fiscalisation number: FK-2026-7");
  EXPECT_EQ(status.steps[2].detail, u"Unit 2 · POS 3 · Production");
  // The till exists but has no coupons, so the last step turns to staffing it.
  EXPECT_EQ(status.steps[3].detail, u"Next: add the employees and give them a PIN at the till");

  // An undated request counts as sent today; the texts follow the language.
  const AppL10nSq sq;
  FiscalRequest undated = unit("u1", "pending", 1);
  undated.createdAt.reset();
  // The company object is reused, so the number set above has to go before the unit request is
  // tried.
  company.fiscalizationCode.clear();
  status = fiscalStatusOf(company, std::nullopt, false, {}, {undated}, sq, kToday, kSupport);
  // Stops the test here if the box is missing, as the next line indexes it.
  ASSERT_EQ(status.steps[1].boxes.size(), 1);
  EXPECT_EQ(status.steps[1].boxes[0].line, u"Kërkesa është te Vantorel · dërguar më 14.12.2026");
  EXPECT_EQ(status.steps[2].title, u"Arka e regjistruar te ATK");
}

class FiscalStatusCardTest : public test::ScreenTest {
 protected:
  void SetUp() override { start({test::company("c1", "Drita")}); }
};

TEST_F(FiscalStatusCardTest, TheTillStaffButtonOpensTheCompanysCashiers) {
  FiscalStatusCard card(*container, router.get());
  const Company drita = test::company("c1", "Drita");
  // A till without coupons makes step 4 current with the action employeesAndTillStaff, as in the
  // table, and that is what brings up the button.
  card.setInputs(drita, device("test"), false);
  card.show();
  settle();
  QPushButton* staffButton = nullptr;
  // Hidden buttons of the same name are skipped; with several visible ones the last would be
  // taken.
  for (QPushButton* button : card.findChildren<QPushButton*>("fiscalTillStaff"))
    if (button->isVisible()) staffButton = button;
  ASSERT_TRUE(staffButton && staffButton->isEnabled());
  staffButton->click();
  settle();
  QWidget* opened = nullptr;
  // The dialog is a window of its own and not a child found through the card's buttons, so it is
  // sought among the top-level widgets.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == u"cashiersDialog" && widget->isVisible()) opened = widget;
  ASSERT_TRUE(opened);
  opened->close();
}

}  // namespace
}  // namespace vt
