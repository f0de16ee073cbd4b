/*
 * Runs the whole reports page against the fixture's journal stream and reads the outcome from its
 * widgets: tab counts, labels, painted rows, borders. The usual course is open(), journal.add(),
 * settle(), then an action on a control, settle() again and the checks. Amounts are picked so that
 * periods and columns give different sums, and a formatted amount on the page therefore tells
 * which entries were counted. One test stands apart and checks the file name of a statement's PDF.
 */
#include <gtest/gtest.h>

#include "features/reports/presentation/reports_screen_fixture.h"

namespace vt::test {
namespace {

TEST_F(ReportsScreenTest, AFreshPageWaitsForTheJournalThenShowsThisYearsIncomeStatementCompared) {
  open();
  EXPECT_EQ(screen->preset(), ReportPreset::year);
  EXPECT_TRUE(screen->compare());
  EXPECT_EQ(screen->tab(), 0);
  EXPECT_EQ(screen->period(), (Period{{2025, 1, 1}, {2025, 12, 31}}));
  // Nothing was added to the stream yet, so the page has no journal, which is not the same as an
  // empty one.
  EXPECT_EQ(current()->objectName(), "reportsLoading");
  EXPECT_FALSE(dotShown()) << "a journal on its way is no missing opening";

  // 200 falls in the current column and 50 in last year's. Both are manual entries, so there is no
  // statement data yet and the page says it is not complete.
  journal.add({move("e1", {2025, 3, 1}, "1100", "7000", 200), move("e2", {2024, 3, 1}, "1100", "7000", 50)});
  settle();
  ASSERT_EQ(current()->objectName(), "reportsContent");
  QStringList texts = visibleTexts(current());
  EXPECT_TRUE(texts.contains("INCOME STATEMENT"));
  EXPECT_TRUE(texts.contains("Example Co. · NUI 811234567"));
  EXPECT_TRUE(texts.contains("01.01.2025 – 31.12.2025"));
  EXPECT_TRUE(texts.contains("01.01.2024 – 31.12.2024"));
  EXPECT_TRUE(texts.contains(formatMoney(200)));
  EXPECT_TRUE(texts.contains(formatMoney(50)));
  EXPECT_TRUE(texts.contains(QString::fromUtf8("ⓘ Not complete")));
  EXPECT_TRUE(dotShown());

  // The comparison off: one column; the month preset compares the month before.
  screen->findChild<QCheckBox*>("reportsCompare")->click();
  settle();
  texts = visibleTexts(current());
  EXPECT_FALSE(texts.contains(formatMoney(50)));
  screen->selectPreset(ReportPreset::month);
  // Read without settling first: the label follows the preset at once. It names the previous
  // period although the comparison was clicked off above.
  EXPECT_EQ(screen->findChild<QLabel*>("reportsPeriod")->text(),
            QString::fromUtf8("Period: 01.05.2025 – 31.05.2025 · Previous period: 01.04.2025 – 30.04.2025"));

  // One statement entry takes the red dot away.
  journal.add({move("e1", {2025, 3, 1}, "1100", "7000", 200),
               move("s1", {2025, 1, 1}, "1310", "3000", 10, JournalSource::statement, QStringLiteral("openingStock"))});
  settle();
  EXPECT_FALSE(dotShown());
}

TEST_F(ReportsScreenTest, AFailedFirstReadShowsItsErrorAndALaterFailureKeepsTheStatements) {
  open();
  journal.addError(std::make_exception_ptr(std::runtime_error("offline")));
  settle();
  EXPECT_EQ(current()->objectName(), "reportsFailed");
  ASSERT_NE(current()->findChild<QPushButton*>("errorRetry"), nullptr);

  // The retry has to listen again, or the entries added next would not reach the page.
  QTest::mouseClick(current()->findChild<QPushButton*>("errorRetry"), Qt::LeftButton);
  settle();
  journal.add({move("e1", {2025, 3, 1}, "1100", "7000", 200)});
  settle();
  ASSERT_EQ(current()->objectName(), "reportsContent");
  // By now a good value has been shown, and a failure after it must not take the statements off
  // the page.
  journal.addError(std::make_exception_ptr(std::runtime_error("offline")));
  settle();
  EXPECT_EQ(current()->objectName(), "reportsContent");
  EXPECT_TRUE(visibleTexts(current()).contains(formatMoney(200)));
}

TEST_F(ReportsScreenTest, FormsAddTabsAndDeletingOneReturnsToTheIncomeStatement) {
  for (const char* name : {"A", "B", "C"})
    waitFor(forms->save("f1", {.id = name, .base = "is", .name = name,
                               .rows = {{.type = FormRowType::line, .caption = "Sales", .source = "isSales"}}}));
  open();
  journal.add({move("e1", {2025, 3, 1}, "1100", "7000", 200)});
  settle();
  // Seven fixed tabs and three forms; the forms start at index 7.
  EXPECT_EQ(tabs()->count(), 10);
  EXPECT_EQ(tabs()->tabText(7), "A");
  tabs()->setCurrentIndex(7);
  settle();
  EXPECT_EQ(screen->tab(), 7);
  EXPECT_TRUE(screen->findChild<QPushButton*>("reportsDelete")->isVisibleTo(screen.get()));
  EXPECT_TRUE(visibleTexts(current()).contains(formatMoney(200)));

  // A failed delete says so and keeps the form.
  forms->failing = true;
  screen->findChild<QPushButton*>("reportsDelete")->click();
  settle();
  EXPECT_EQ(tabs()->count(), 10);
  EXPECT_EQ(screen->tab(), 7);
  forms->failing = false;
  screen->findChild<QPushButton*>("reportsDelete")->click();
  settle();
  // 7 + 2 tabs remain. The selected form is gone, so the page goes to tab 0, which is no form and
  // offers no delete button.
  EXPECT_EQ(tabs()->count(), 9);
  EXPECT_EQ(screen->tab(), 0);
  EXPECT_FALSE(screen->findChild<QPushButton*>("reportsDelete")->isVisibleTo(screen.get()));
}

TEST_F(ReportsScreenTest, TheFormActionCopiesTheStatementAndAFailedSaveKeepsTheEditor) {
  open();
  journal.add({});
  settle();
  screen->selectTab(1);
  screen->findChild<QPushButton*>("reportsForm")->click();
  settle();
  FormEditor* editor = nullptr;
  // The editor is a window of its own, so it is searched among the top-level widgets. The cast
  // rests on the object name, and the visibility check passes over editors that are already
  // closed.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "formEditor" && widget->isVisible()) editor = static_cast<FormEditor*>(widget);
  ASSERT_NE(editor, nullptr);
  auto* name = editor->findChild<FormField*>("formEditorName");
  EXPECT_EQ(name->text(), "Statement of financial position (mine)");
  // The five section rows show that the copy took over the statement's rows and not just its
  // title.
  int sections = 0;
  for (const FormRow& row : editor->rows()) sections += row.type == FormRowType::section ? 1 : 0;
  EXPECT_EQ(sections, 5);
  auto* save = editor->findChild<QPushButton*>("formEditorSave");
  name->setText("   ");
  EXPECT_FALSE(save->isEnabled());
  name->setText("Mine");
  EXPECT_TRUE(save->isEnabled());

  forms->failing = true;
  save->click();
  settle();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->findChild<QLabel*>("formEditorMessage")->text().startsWith("The form was not saved."));
  forms->failing = false;
  // The same editor saves again, so the failed attempt must have left it usable with its name in
  // place.
  save->click();
  settle();
  EXPECT_EQ(tabs()->count(), 8);
  EXPECT_EQ(tabs()->tabText(7), "Mine");
}

TEST_F(ReportsScreenTest, TheDataTabFlagsWhatIsMissingAndAnInterestOutsideTheAmountKeepsSaveOff) {
  open();
  // Two entries for capitalPaid and none for openingStock, so one card has data and the other is
  // missing it.
  journal.add({move("c1", {2025, 2, 1}, "1100", "3000", 500, JournalSource::statement, QStringLiteral("capitalPaid")),
               move("c2", {2025, 4, 1}, "1100", "3000", 700, JournalSource::statement, QStringLiteral("capitalPaid"))});
  settle();
  screen->selectTab(6);
  settle();
  auto* data = static_cast<StatementDataTab*>(current()->findChild<QWidget*>("statementDataTab"));
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->findChild<QWidget*>("statementDataCard_openingStock")->property("missing").toBool());
  EXPECT_FALSE(data->findChild<QWidget*>("statementDataCard_capitalPaid")->property("missing").toBool());
  // A missing card's border in the error colour, the others' in the outline's grey.
  screen->show();
  settle();
  // Takes the pixel halfway down the left edge, where the border is clear of the corners.
  const auto borderOf = [&](const char* name) {
    QWidget* card = data->findChild<QWidget*>(name);
    return card->grab().toImage().pixelColor(0, card->height() / 2);
  };
  const QColor missingBorder = borderOf("statementDataCard_openingStock");
  const QColor presentBorder = borderOf("statementDataCard_capitalPaid");
  // In the error colour red stands well above green; in a grey the channels are nearly equal, so
  // (120, 120, 120) would give a difference of 0.
  EXPECT_GT(missingBorder.red() - missingBorder.green(), 30) << missingBorder.name().toStdString();
  EXPECT_LT(std::abs(presentBorder.red() - presentBorder.green()), 12) << presentBorder.name().toStdString();
  QStringList capital;
  for (QLabel* entry : data->findChild<QWidget*>("statementDataCard_capitalPaid")->findChildren<QLabel*>())
    if (entry->text().contains(".2025")) capital << entry->text();
  // Newest first, although the journal listed February before April.
  EXPECT_EQ(capital, (QStringList{"01.04.2025", "01.02.2025"}));

  QWidget* dialog = data->add(StatementDataKind::loanPayment);
  auto* amount = dialog->findChild<FormField*>("statementDataAmount");
  auto* interest = dialog->findChild<FormField*>("statementDataInterest");
  auto* save = dialog->findChild<QPushButton*>("statementDataSave");
  // The dot groups thousands and the comma starts the decimals, so this is 1234.56, and the 1300
  // tried below lies just above it.
  amount->setText(QString::fromUtf8("1.234,56 €"));
  for (const char* bad : {"-1", "1300"}) {
    interest->setText(bad);
    EXPECT_FALSE(save->isEnabled()) << bad;
    EXPECT_EQ(interest->error(), QString("The interest must lie between 0 and the amount.")) << bad;
  }
  // Interest may be left empty; the instalment is then saved with its whole amount.
  interest->setText("");
  EXPECT_TRUE(save->isEnabled());
  save->click();
  settle();
  QList<JournalEntry> stored;
  // The dialog saves to the store, while the two entries above went to the stream, so the
  // instalment is the one row here.
  Subscription reading = journalStore->watch("c1").listen([&](const QList<JournalEntry>& rows) { stored = rows; });
  settle();
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].description, "Loan instalment");
  EXPECT_DOUBLE_EQ(stored[0].totalDebit(), 1234.56);
}

TEST_F(ReportsScreenTest, TheCustomChipKeepsAPickedRangeAndOneDayIsAPeriod) {
  open();
  journal.add({move("e1", {2025, 3, 7}, "1100", "7000", 200), move("e2", {2025, 3, 8}, "1100", "7000", 30)});
  settle();
  ASSERT_NE(presets(), nullptr);
  EXPECT_EQ(presets()->chips().size(), 4) << "no custom chip before a range was picked";

  screen->findChild<QPushButton*>("reportsChooseDates")->click();
  settle();
  ASSERT_NE(rangeDialog(), nullptr);
  rangeDialog()->fromCalendar()->setSelectedDate(QDate(2025, 3, 7));
  rangeDialog()->toCalendar()->setSelectedDate(QDate(2025, 3, 7));
  rangeDialog()->confirmButton()->click();
  settle();
  EXPECT_EQ(screen->preset(), ReportPreset::custom);
  EXPECT_EQ(screen->period(), (Period{{2025, 3, 7}, {2025, 3, 7}}));
  // The previous period has the same length and ends the day before, so one day is compared with
  // one day, 6 March.
  EXPECT_EQ(screen->findChild<QLabel*>("reportsPeriod")->text(),
            QString::fromUtf8("Period: 07.03.2025 – 07.03.2025 · Previous period: 06.03.2025 – 06.03.2025"));
  QStringList texts = visibleTexts(current());
  EXPECT_TRUE(texts.contains(formatMoney(200)));
  EXPECT_FALSE(texts.contains(formatMoney(230))) << "the next day's sale is outside the one-day period";

  // Another preset keeps the range; the custom chip brings it back.
  screen->selectPreset(ReportPreset::year);
  settle();
  ASSERT_EQ(presets()->chips().size(), 5);
  EXPECT_EQ(presets()->chips().last()->text(), "Choose dates");
  presets()->chips().last()->click();
  settle();
  EXPECT_EQ(screen->preset(), ReportPreset::custom);
  EXPECT_EQ(screen->period(), (Period{{2025, 3, 7}, {2025, 3, 7}}));
  EXPECT_TRUE(visibleTexts(current()).contains(formatMoney(200)));
}

// The page stays open from New Year's Eve into the new year: each preset
// tapped then is the new day's period, and the period line says so.
TEST_F(ReportsScreenTest, APresetTappedAfterMidnightGivesTheNewDaysPeriod) {
  today = QDate(2025, 12, 31);
  open();
  journal.add({});
  settle();
  struct Case {
    int chip;
    Period before;
    Period after;
  };
  // ofQuarter takes a month: (2025, 12) gives October to December and (2026, 1) January to March.
  const Case cases[] = {
      {0, Period::ofMonth(2025, 12), Period::ofMonth(2026, 1)},
      {1, Period::ofQuarter(2025, 12), Period::ofQuarter(2026, 1)},
      {2, Period::ofYear(2025), Period::ofYear(2026)},
  };
  for (const Case& c : cases) {
    today = QDate(2025, 12, 31);
    presets()->chips()[c.chip]->click();
    settle();
    EXPECT_EQ(screen->period(), c.before) << c.chip;
    today = QDate(2026, 1, 1);
    // This chip is the one already selected, so the tap must work out the period anew even though
    // the preset does not change.
    presets()->chips()[c.chip]->click();
    settle();
    EXPECT_EQ(screen->period(), c.after) << c.chip;
    // Month, quarter and year all begin on 1 January 2026, so one prefix fits the three cases.
    EXPECT_TRUE(screen->findChild<QLabel*>("reportsPeriod")->text().startsWith("Period: 01.01.2026 – "))
        << screen->findChild<QLabel*>("reportsPeriod")->text().toStdString();
  }
}

// Spaces and dots become underscores, and a hyphen joins the title and the company. Of the
// company's 300 letters 100 are kept, and the ending after them is cut off with the rest. The name
// comes to 17 + 100 = 117 bytes, well within the 255 that common file systems allow.
TEST(StatementPdfName, KeepsEachPartToAHundredCharacters) {
  EXPECT_EQ(statementPdfName("Statement of financial position", "Example Co."),
            "Statement_of_financial_position-Example_Co_");
  const QString name = statementPdfName("Income statement", QString(300, u'A') + QStringLiteral(" sh.p.k."));
  EXPECT_EQ(name, "Income_statement-" + QString(100, u'A'));
  EXPECT_LT(name.toUtf8().size(), 255);
}

TEST_F(ReportsScreenTest, AStatementShownAgainFollowsThePeriodAndTheSwitchChangedMeanwhile) {
  open();
  journal.add({move("e1", {2025, 3, 1}, "1100", "7000", 200), move("e2", {2025, 5, 2}, "1100", "7000", 30)});
  settle();
  // 230 stands for the year and 30 for May, so the amount shown tells the period in use.
  const auto shows = [this](double amount) { return visibleTexts(current()).contains(formatMoney(amount)); };
  ASSERT_TRUE(shows(230));

  screen->selectPreset(ReportPreset::month);
  settle();
  EXPECT_TRUE(shows(30));
  EXPECT_FALSE(shows(230));
  EXPECT_TRUE(visibleTexts(current()).contains("01.05.2025 – 31.05.2025"));

  // The balance sheet shown for the month, then the year and the switch
  // changed while it is away: the income statement comes back with both.
  screen->selectTab(int(ReportTab::position));
  settle();
  screen->selectPreset(ReportPreset::year);
  screen->setCompare(false);
  settle();
  screen->selectTab(int(ReportTab::income));
  settle();
  EXPECT_TRUE(shows(230));
  EXPECT_FALSE(visibleTexts(current()).contains("01.01.2024 – 31.12.2024")) << "no previous column";
  EXPECT_FALSE(visibleTexts(current()).contains("01.05.2025 – 31.05.2025"));
  // A single rows widget: the view built for the month must not be left beside the new one.
  EXPECT_EQ(current()->findChildren<StatementRows*>().size(), 1);
}

TEST_F(ReportsScreenTest, TheTrialBalanceShowsALiabilitysCreditBalanceInTheCreditColumn) {
  open();
  // The loan credited 150: its balance, debit less credit, is -150. A sale
  // of 100.50 into cash, and 40 paid from it to a code the chart lacks.
  journal.add({move("l1", {2025, 2, 1}, "1100", "2400", 150), move("s1", {2025, 3, 1}, "1000", "7000", 100.5),
               move("x1", {2025, 3, 2}, "5110", "1000", 40)});
  settle();
  screen->selectTab(int(ReportTab::trialBalance));
  settle();
  auto* grid = static_cast<QGridLayout*>(current()->findChild<QWidget*>("trialBalance")->layout());
  QHash<QString, QPair<QString, QString>> byCode;
  // Tells a cell without a label (nullopt) from a label with empty text, since the unused side of
  // an account is an empty label.
  const auto textAt = [grid](int row, int column) {
    QLayoutItem* item = grid->itemAtPosition(row, column);
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label ? std::optional<QString>(label->text()) : std::nullopt;
  };
  QStringList codes;
  // An account row has labels in columns 0, 2 and 3: code, debit and credit. The codes go into a
  // list as well, because QHash keeps no order and the order of the rows is checked too.
  for (int row = 0; row < grid->rowCount(); ++row)
    if (textAt(row, 0) && textAt(row, 2) && textAt(row, 3)) {
      byCode.insert(*textAt(row, 0), {*textAt(row, 2), *textAt(row, 3)});
      codes << *textAt(row, 0);
    }
  EXPECT_EQ(byCode.value("2400"), (QPair<QString, QString>{"", formatMoney(150)}));
  EXPECT_EQ(byCode.value("1100"), (QPair<QString, QString>{formatMoney(150), ""}));
  EXPECT_EQ(codes, (QStringList{"1000", "1100", "2400", "5110", "7000"}));
  EXPECT_EQ(byCode.value("5110"), (QPair<QString, QString>{formatMoney(40), ""}));
  EXPECT_EQ(byCode.value("1000"), (QPair<QString, QString>{formatMoney(60.5), ""}));
  const auto total = [this](const char* name) { return current()->findChild<QLabel*>(name)->text(); };
  // Debit: 100.50 − 40 = 60.50 in 1000, 150 in 1100 and 40 in 5110. Credit: 150 in 2400 and 100.50
  // in 7000. Both make 250.50, so the code the chart lacks has to be counted in the total.
  EXPECT_EQ(total("trialDebitTotal"), formatMoney(250.5));
  EXPECT_EQ(total("trialCreditTotal"), formatMoney(250.5));
  EXPECT_TRUE(screen->findChild<QPushButton*>("reportsPdf")->isVisibleTo(screen.get())) << "the trial balance prints";
}

TEST_F(ReportsScreenTest, BelowSevenHundredTwentyThePageScrollsAsOneList) {
  open();
  journal.add({move("e1", {2025, 3, 1}, "1100", "7000", 200)});
  screen->show();
  for (const int height : {719, 720}) {
    screen->resize(1200, height);
    settle();
    auto* page = screen->findChild<QScrollArea*>("reportsPage");
    auto* view = screen->findChild<QStackedWidget*>("reportsView");
    if (height < 720) {
      // One pixel under the limit the view keeps a height of 640, so the page outgrows the window;
      // at 720 it shrinks to fit instead.
      EXPECT_EQ(view->height(), 640);
      EXPECT_GT(page->verticalScrollBar()->maximum(), 0) << "the header scrolls away with the content";
    } else {
      EXPECT_EQ(page->verticalScrollBar()->maximum(), 0);
      EXPECT_LT(view->height(), 640);
      EXPECT_EQ(view->mapTo(screen.get(), QPoint(0, view->height())).y(), height - kCornerButtonRoom - 16)
          << "the content fills the height down to the page's bottom margin, above the corner button's room";
    }
  }
}

}  // namespace
}  // namespace vt::test
