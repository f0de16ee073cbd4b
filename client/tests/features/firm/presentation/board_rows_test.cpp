#include "features/firm/presentation/board_rows.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n_en.h"

namespace vt {
namespace {

TEST(BoardRows, SearchByNameOrNuiAndFilterByStage) {
  const ClosingBoard board = ClosingBoard::build(
      {.books = {AtkBook{.companyId = "b", .period = "2026-02"}},
       .companies = {Company{.id = "a", .name = "drita", .nui = "811234567", .isVatRegistered = false},
                     Company{.id = "b", .name = "Besa", .nui = "", .isVatRegistered = false}},
       .period = "2026-02"});
  const auto names = [](const QList<CompanyClosing>& rows) {
    QStringList list;
    for (const CompanyClosing& row : rows) list << row.company.name;
    return list;
  };
  EXPECT_EQ(names(shownRows(board, "  DRI ", std::nullopt)), QStringList{"drita"});
  EXPECT_EQ(names(shownRows(board, "1234", std::nullopt)), QStringList{"drita"});
  EXPECT_EQ(names(shownRows(board, "", ClosingStage::ready)), QStringList{"Besa"});
  EXPECT_TRUE(shownRows(board, "dri", ClosingStage::submitted).isEmpty());
  EXPECT_EQ(board.inStage(ClosingStage::submitted).size(), 0);
}

// The pill counts calendar days to the 20th: the day before has one left,
// the 20th is due today, and after it the days past read as overdue.
TEST(BoardRows, TheDeadlinePillCountsCalendarDays) {
  const AppL10nEn en;
  const QDate deadline(2026, 3, 20);
  const struct {
    QDate today;
    const char* tail;
    bool urgent;
  } cases[] = {
      {QDate(2026, 3, 16), "4 days left", false},
      {QDate(2026, 3, 17), "3 days left", true},
      {QDate(2026, 3, 19), "1 day left", true},
      {QDate(2026, 3, 20), "Due today", true},
      {QDate(2026, 3, 21), "1 day overdue", true},
  };
  for (const auto& each : cases) {
    const DeadlinePill pill = deadlinePill(en, each.today, deadline);
    EXPECT_TRUE(pill.text.endsWith(QString::fromUtf8(each.tail))) << pill.text.toStdString();
    EXPECT_TRUE(pill.text.startsWith(QStringLiteral("Deadline: 20 "))) << pill.text.toStdString();
    EXPECT_EQ(pill.urgent, each.urgent) << pill.text.toStdString();
  }
}

TEST(BoardRows, TheWeeksDeadlinesAreTheThreeEarliestWithinSevenDays) {
  // Wednesday 11 March 2026: WM, WR on Monday 16th, TV on Friday 20th.
  TaxAgreement agreement{.id = "a", .months = 2};
  agreement.instalments = {Instalment{.n = 1, .due = QDate(2026, 3, 12), .amount = 5},
                           Instalment{.n = 2, .due = QDate(2026, 3, 19), .amount = 5}};
  const QList<Deadline> week = weekDeadlines(QDate(2026, 3, 11), {agreement});
  ASSERT_EQ(week.size(), 3);
  EXPECT_EQ(week[0].code, QStringLiteral("ATK"));
  EXPECT_EQ(week[1].code, QStringLiteral("WM"));
  EXPECT_EQ(week[2].code, QStringLiteral("WR"));
  // A deadline due today is listed; one eight days ahead is not.
  EXPECT_EQ(weekDeadlines(QDate(2026, 3, 20), {}).front().code, QStringLiteral("TV"));
  // From Sunday 8 March the WM of Monday 16th is eight days away.
  EXPECT_TRUE(weekDeadlines(QDate(2026, 3, 8), {}).isEmpty());
}

}  // namespace
}  // namespace vt
