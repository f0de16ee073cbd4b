/*
 * Checks how a month's evidence becomes one row of steps and a stage for a client.
 * ClosingBoard::build takes books, stored closings, companies, declarations, employees and
 * payslips, and matches them to a company and one period key. The rows have a books and a
 * submission step, plus VAT for a registered client and payroll for one with active staff. A stage
 * stored in a closing record beats the computed one, and the board sums the needed steps over its
 * rows.
 */
#include <gtest/gtest.h>

#include "features/firm/domain/closing_board.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_sr.h"

namespace vt {
namespace {

const QString kMarch = QStringLiteral("2025-03");

// The name falls back to the id, so tests that don't look at names can leave it out.
Company company(const char* id, bool vat = false, const char* name = nullptr) {
  return Company{.id = QString::fromLatin1(id), .name = QString::fromUtf8(name ? name : id), .isVatRegistered = vat};
}

Declaration declaration(const char* companyId, DeclarationType type, DeclarationStatus status,
                        const QString& period = kMarch) {
  return Declaration{.companyId = QString::fromLatin1(companyId), .type = type, .period = period, .status = status};
}

// EXPECT_EQ does not stop the test: a board with extra rows is reported, and its first row is
// still returned.
const CompanyClosing& only(const ClosingBoard& board) {
  EXPECT_EQ(board.closings.size(), 1);
  return board.closings.front();
}

TEST(ClosingBoard, AnEmptyMonthIsToProcessWithItsNeeds) {
  const Employee staff{.companyId = QStringLiteral("a"), .isActive = true};
  const CompanyClosing& row = only(ClosingBoard::build(
      {.companies = {company("a", true)}, .employees = {staff}, .period = kMarch}));
  EXPECT_EQ(row.stage, ClosingStage::processing);
  EXPECT_EQ(row.done(), 0);
  // Books, submission, VAT for the registered client and payroll for its active employee.
  EXPECT_EQ(row.steps(), 4);
  EXPECT_FALSE(row.isStarted());
}

TEST(ClosingBoard, ASubmittedDeclarationAloneDoesNotMoveTheStage) {
  // Not VAT-registered, no staff, books not produced: only a submitted WR.
  const ClosingBoard board = ClosingBoard::build(
      {.companies = {company("a")},
       .declarations = {declaration("a", DeclarationType::wr, DeclarationStatus::submitted)},
       .period = kMarch});
  const CompanyClosing& row = only(board);
  EXPECT_TRUE(row.submittedDone);
  EXPECT_EQ(row.stage, ClosingStage::processing);
  EXPECT_EQ(row.done(), 1);
  EXPECT_EQ(row.steps(), 2);

  // With the books produced it is submitted; a draft beside it holds that back.
  const AtkBook books{.companyId = QStringLiteral("a"), .period = kMarch};
  EXPECT_EQ(only(ClosingBoard::build({.books = {books},
                                      .companies = {company("a")},
                                      .declarations = {declaration("a", DeclarationType::wr, DeclarationStatus::submitted)},
                                      .period = kMarch}))
                .stage,
            ClosingStage::submitted);
  // Copied, because the board is a temporary that ends with this statement. The draft WM clears
  // submittedDone although the WR is submitted; with the books done and no VAT or payroll needed,
  // the stage falls back to ready.
  const CompanyClosing held = only(ClosingBoard::build(
      {.books = {books},
       .companies = {company("a")},
       .declarations = {declaration("a", DeclarationType::wr, DeclarationStatus::submitted),
                        declaration("a", DeclarationType::wm, DeclarationStatus::draft)},
       .period = kMarch}));
  EXPECT_FALSE(held.submittedDone);
  EXPECT_EQ(held.stage, ClosingStage::ready);
}

TEST(ClosingBoard, StepsThatAreNotNeededNeverCount) {
  // A VAT return on file for a client that is not registered for VAT, and
  // payslips of the month for a client whose staff have all left.
  const ClosingBoard board = ClosingBoard::build(
      {.companies = {company("a")},
       .declarations = {declaration("a", DeclarationType::tv, DeclarationStatus::draft)},
       .employees = {Employee{.companyId = QStringLiteral("a"), .isActive = false}},
       .payslips = {Payslip{.companyId = QStringLiteral("a"), .year = 2025, .month = 3}},
       .period = kMarch});
  const CompanyClosing& row = only(board);
  // The flags report evidence whether or not the step is needed, and a draft TV is enough for VAT.
  // Only needed steps enter done() and the board's totals, which therefore stay 0.
  EXPECT_TRUE(row.vatDone);
  EXPECT_TRUE(row.payrollDone);
  EXPECT_FALSE(row.payrollNeeded);
  EXPECT_EQ(row.steps(), 2);
  EXPECT_EQ(row.done(), 0);
  EXPECT_EQ(row.stage, ClosingStage::processing);
  EXPECT_EQ(board.vatDone(), 0);
  EXPECT_EQ(board.payrollDone(), 0);
}

TEST(ClosingBoard, EvidenceOfOtherPeriodsAndCompaniesIsIgnored) {
  // Each item misses by one key: the books have March's quarter or another client's id, the TV is
  // for February, and the payslip is for March of the wrong year. Period keys are compared whole,
  // so 2025-T1 does not stand for 2025-03.
  const ClosingBoard board = ClosingBoard::build(
      {.books = {AtkBook{.companyId = QStringLiteral("a"), .period = QStringLiteral("2025-T1")},
                 AtkBook{.companyId = QStringLiteral("b"), .period = kMarch}},
       .companies = {company("a", true)},
       .declarations = {declaration("a", DeclarationType::tv, DeclarationStatus::submitted, QStringLiteral("2025-02"))},
       .employees = {Employee{.companyId = QStringLiteral("a"), .isActive = true}},
       .payslips = {Payslip{.companyId = QStringLiteral("a"), .year = 2024, .month = 3}},
       .period = kMarch});
  const CompanyClosing& row = only(board);
  EXPECT_EQ(row.done(), 0);
  EXPECT_EQ(row.stage, ClosingStage::processing);
}

TEST(ClosingBoard, AStoredStageWinsAndStoredMarksOnlyAdd) {
  PeriodClosing record{.id = PeriodClosing::idFor(QStringLiteral("a"), kMarch),
                       .companyId = QStringLiteral("a"),
                       .period = kMarch,
                       .stage = ClosingStage::ready};
  EXPECT_EQ(record.id, QStringLiteral("a:2025-03"));
  // Listed before the right record, so a lookup by company alone would pick it and turn booksDone
  // true.
  const PeriodClosing otherMonth{.companyId = QStringLiteral("a"), .period = QStringLiteral("2025-02"),
                                 .booksDone = true};
  const CompanyClosing chosen =
      only(ClosingBoard::build({.closings = {otherMonth, record}, .companies = {company("a")}, .period = kMarch}));
  EXPECT_EQ(chosen.stage, ClosingStage::ready);
  EXPECT_FALSE(chosen.booksDone);
  ASSERT_TRUE(chosen.record);

  // Without a stored stage the row computes its own: the books are done but the registered client
  // has no VAT return, which gives review.
  record.stage.reset();
  record.booksDone = true;
  const AtkBook books{.companyId = QStringLiteral("a"), .period = kMarch};
  const CompanyClosing computed = only(ClosingBoard::build(
      {.books = {books}, .closings = {record}, .companies = {company("a", true)}, .period = kMarch}));
  EXPECT_EQ(computed.stage, ClosingStage::review);
  // A false mark never hides the evidence.
  record.booksDone = false;
  EXPECT_TRUE(only(ClosingBoard::build({.books = {books}, .closings = {record}, .companies = {company("a")},
                                        .period = kMarch}))
                  .booksDone);
}

TEST(ClosingBoard, OrdersByCharacterCodesAndCounts) {
  const ClosingBoard board = ClosingBoard::build(
      {.books = {AtkBook{.companyId = QStringLiteral("2"), .period = kMarch}},
       .companies = {company("1", true, "alpha"), company("2", false, "Zeta"), company("3", true, "Ëmi")},
       .declarations = {declaration("1", DeclarationType::tv, DeclarationStatus::draft)},
       .period = kMarch});
  QStringList names;
  for (const CompanyClosing& row : board.closings) names << row.company.name;
  // Z is 90, a is 97 and Ë is 203; an alphabetical sort would start with alpha.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Ëmi")}));
  // Steps are 3 for alpha, 2 for Zeta and 3 for Ëmi. Done are alpha's VAT and Zeta's books, so the
  // fraction is 2 / 8.
  EXPECT_EQ(board.steps(), 8);
  EXPECT_EQ(board.done(), 2);
  EXPECT_DOUBLE_EQ(board.fraction(), 0.25);
  EXPECT_EQ(board.vatNeeded(), 2);
  EXPECT_EQ(board.vatDone(), 1);
  EXPECT_EQ(board.booksDone(), 1);
  // alpha is in review with VAT done but no books, Zeta is ready because books are all it needs
  // before submission, and Ëmi has nothing yet.
  EXPECT_EQ(board.inStage(ClosingStage::review).size(), 1);
  EXPECT_EQ(board.inStage(ClosingStage::ready).size(), 1);
  EXPECT_EQ(board.inStage(ClosingStage::processing).size(), 1);

  const ClosingBoard none = ClosingBoard::build({.period = kMarch});
  // With no steps the fraction must be 0, not the NaN of 0 / 0.
  EXPECT_EQ(none.steps(), 0);
  EXPECT_EQ(none.fraction(), 0.0);
}

TEST(ClosingBoard, AKeyThatIsNoMonthFindsNoPayslips) {
  // Payslips carry year and month numbers, which a quarter key cannot give. This one is for
  // January, so reading the 1 of T1 as a month would be caught.
  const CompanyClosing row = only(ClosingBoard::build(
      {.companies = {company("a")},
       .employees = {Employee{.companyId = QStringLiteral("a"), .isActive = true}},
       .payslips = {Payslip{.companyId = QStringLiteral("a"), .year = 2025, .month = 1}},
       .period = QStringLiteral("2025-T1")}));
  EXPECT_FALSE(row.payrollDone);
}

TEST(ClosingStage, LabelsInEachLanguage) {
  EXPECT_EQ(stageLabel(AppL10nEn(), ClosingStage::ready), QStringLiteral("Ready to file"));
  EXPECT_EQ(stageLabel(AppL10nSq(), ClosingStage::processing), QStringLiteral("Për procesim"));
  EXPECT_EQ(stageLabel(AppL10nSr(), ClosingStage::submitted), QStringLiteral("Predato"));
}

}  // namespace
}  // namespace vt
