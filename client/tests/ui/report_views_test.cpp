/*
 * Tests the widgets that reports are built from: the table grid, the CSV download, the month
 * stepper, the filter chips and the facts card. The grid tests feed it ReportTable values and then
 * measure the header sections against the viewport and against the least widths the grid computes.
 * The download test replaces the file chooser and reads the written bytes back. The stepper and
 * the chips report a wish through a callback and leave it to their owner to change what they show.
 */
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "ui/facts_card.h"
#include "ui/file_choosers.h"
#include "ui/file_download.h"
#include "ui/filter_chips.h"
#include "ui/month_stepper.h"
#include "ui/report_grid.h"

namespace vt {
namespace {

// Three columns of which only the text column has a width of its own, 38; the other two fall back
// to the defaults of their kinds.
ReportTable ledgerOf(int rows) {
  ReportTable table{.title = "Libri",
                    .subtitle = {},
                    .columns = {{"Data", ColumnKind::date, {}}, {"Përshkrimi", ColumnKind::text, 38},
                                {"Shuma", ColumnKind::money, {}}},
                    .rows = {},
                    .totals = QVariantList{{}, "Gjithsej", 0.0}};
  table.rows.reserve(rows);
  // 2024 has 366 days, so the dates run from 1 January to 31 December and start over at row 366.
  // Amounts rise by 1.5 a row.
  for (int i = 0; i < rows; ++i) table.rows.append({QDate(2024, 1, 1).addDays(i % 366), "Rreshti", i * 1.5});
  return table;
}

TEST(ReportGridTest, AHundredThousandRowsAreOneModelUnderOneViewWithoutAWidgetPerRow) {
  ReportGrid grid(ledgerOf(100'000));
  grid.resize(900, 600);
  grid.show();
  QTableView* view = grid.view();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->model()->rowCount(), 100'000);
  EXPECT_EQ(view->model()->columnCount(), 3);
  // The limit is tiny beside the row count, so creating even one widget for every thousand rows
  // would break it.
  EXPECT_LT(grid.findChildren<QWidget*>().size(), 40);
  EXPECT_EQ(view->indexWidget(view->model()->index(0, 0)), nullptr);
  // Fixed heights spare the view from measuring the content of each row.
  EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "PËRSHKRIMI");
  // Row 1 holds 1 * 1.5, shown with a decimal comma, two decimals and a no-break space that keeps
  // the euro sign on the same line.
  EXPECT_EQ(view->model()->index(1, 2).data().toString(), "1,50\u00A0€");
  EXPECT_NE(grid.findChild<QWidget*>(QStringLiteral("reportTotals")), nullptr);
}

TEST(ReportGridTest, ColumnsShareTheWidthByTheirWidthsAndRowTapsGiveTheIndex) {
  // The flexes are shares of a thousand. A text column without a width counts as 24, so 38 of 62
  // gives 613 and 24 of 62 gives 387.
  EXPECT_EQ(columnFlexes({{"A", ColumnKind::text, 38}, {"B", ColumnKind::text, {}}}), (QList<int>{613, 387}));
  int tapped = -1;
  ReportGrid grid(ledgerOf(3), [&](int row) { tapped = row; });
  grid.resize(800, 400);
  grid.show();
  QTableView* view = grid.view();
  const int width = view->viewport()->width();
  // The date and money defaults add up to 37, so the text column gets 38 of 75 parts. Two pixels
  // are allowed for rounding.
  EXPECT_NEAR(view->horizontalHeader()->sectionSize(1), width * 38.0 / 75, 2);
  // The sections fill the viewport exactly, so rounding must neither leave a gap nor cause a
  // horizontal scroll bar.
  EXPECT_EQ(view->horizontalHeader()->length(), width);
  // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
  // view.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
  EXPECT_EQ(tapped, 2);
}

TEST(ReportGridTest, FittedToContentNoColumnIsNarrowerThanItsTextsNorTheGridThanItsColumns) {
  ReportTable table{.title = "Ditari",
                    .subtitle = {},
                    .columns = {{"Data", ColumnKind::date, 12.0}, {"Dokumente", ColumnKind::number, 8.0},
                                {"Neto 18 %", ColumnKind::money, {}}, {"Pa paguar", ColumnKind::money, {}}},
                    .rows = {{QDate(2026, 12, 3), 1, 975.0, 12345.67}, {QDate(2026, 12, 4), 12, 0.5, 0.0}},
                    .totals = QVariantList{"Gjithsej", 13, 975.5, 12345.67}};
  ReportGrid grid(table);
  grid.setFitToContent(true);
  const QList<int> least = grid.contentWidths();
  ASSERT_EQ(least.size(), 4);
  int sum = 0;
  for (int width : least) sum += width;
  // The minimum width covers at least the sum of the columns, so a parent layout that respects it
  // cannot squeeze a figure.
  EXPECT_GE(grid.minimumWidth(), sum);
  // Both are money columns without a width, so the difference comes from their content: 12345.67
  // needs more room than 975.50.
  EXPECT_GT(least[3], least[2]) << "the widest figure sets an amount column";

  // Once at the tightest size allowed and once with 300 pixels to share out. In both, each column
  // keeps its least width and together they stay within the viewport.
  for (const int extra : {0, 300}) {
    grid.resize(grid.minimumWidth() + extra, 300);
    grid.show();
    QCoreApplication::processEvents();
    QHeaderView* header = grid.view()->horizontalHeader();
    for (int c = 0; c < least.size(); ++c) EXPECT_GE(header->sectionSize(c), least[c]) << c << " +" << extra;
    EXPECT_LE(header->length(), grid.view()->viewport()->width()) << extra;
  }
}

TEST(ReportGridTest, FittedToFiguresATextColumnHoldsItsLabelAndGivesWayToTheAmounts) {
  const QString longText = QStringLiteral("Dokumenti 4711 · Partneri shumë i gjatë me emër të gjatë");
  ReportTable table{.title = "Kartela",
                    .subtitle = {},
                    .columns = {{"Përshkrimi", ColumnKind::text, 40.0}, {"Debi", ColumnKind::money, 6.0},
                                {"Saldo", ColumnKind::money, 6.0}},
                    .rows = {{longText, 123456.78, 123456.78}},
                    .totals = QVariantList{"Gjithsej", 123456.78, 123456.78}};
  ReportGrid grid(table);
  grid.setFitToContent(true);
  const QList<int> whole = grid.contentWidths();
  // Set on top of fitting to content: the text column is no longer measured by its longest cell,
  // while the amounts keep their full widths.
  grid.setFitFigures(true);
  const QList<int> least = grid.contentWidths();
  ASSERT_EQ(least.size(), 3);
  EXPECT_LT(least[0], whole[0]) << "the description is not held whole";
  EXPECT_EQ(least[1], whole[1]);
  EXPECT_EQ(least[2], whole[2]);

  // Only 40 pixels to spare, far too few for the long description, so the amounts hold their
  // widths only if the text column gives way.
  grid.resize(grid.minimumWidth() + 40, 300);
  grid.show();
  QCoreApplication::processEvents();
  QHeaderView* header = grid.view()->horizontalHeader();
  for (int c = 0; c < least.size(); ++c) EXPECT_GE(header->sectionSize(c), least[c]) << c;
  EXPECT_LE(header->length(), grid.view()->viewport()->width());
}

TEST(ReportViewsTest, DownloadTableSavesTheCsvFormWhereTheUserChose) {
  QTemporaryDir folder;
  QString proposed;
  ProviderContainer container({saveFileChooserProvider.overrideWithValue(SaveFileChooser(
      [&](QWidget*, const QString& fileName, DownloadKind) {
        proposed = fileName;
        return Future<std::optional<QString>>::value(folder.filePath(fileName));
      }))});
  QWidget screen;
  const ReportTable table{.title = "T", .subtitle = {}, .columns = {{"Emri", ColumnKind::text, {}}},
                          .rows = {{"=1+1"}}, .totals = std::nullopt};
  // Waits for the future, because the chooser's callback refers to local variables of this test
  // and the file is read right after.
  waitFor(downloadTable(&screen, container, table, QStringLiteral("Libri i shitjeve (mars)"), DownloadKind::csv));
  // A run of characters unfit for a file name becomes one underscore: the space and the opening
  // bracket together give one, the closing bracket another.
  EXPECT_EQ(proposed, "Libri_i_shitjeve_mars_.csv");
  QFile saved(folder.filePath(proposed));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // A UTF-8 byte order mark, then lines joined by CRLF with none after the last. The apostrophe
  // keeps a spreadsheet from running the cell as a formula. The literal is split because E would
  // otherwise be read as one more hex digit of the escape before it.
  EXPECT_EQ(saved.readAll(), QByteArray("\xEF\xBB\xBF" "Emri\r\n'=1+1"));
}

TEST(ReportViewsTest, MonthStepperChipsAndFactsFollowTheirOwner) {
  QList<QDate> asked;
  MonthStepper stepper(QDate(2025, 1, 17), QStringLiteral("January 2025"), [&](QDate month) { asked << month; });
  stepper.findChild<QToolButton*>(QStringLiteral("monthBack"))->click();
  stepper.findChild<QToolButton*>(QStringLiteral("monthForward"))->click();
  // Both steps count from January, as the stepper does not move by itself, and each gives the
  // first of the month, whatever day it was built with.
  EXPECT_EQ(asked, (QList<QDate>{QDate(2024, 12, 1), QDate(2025, 2, 1)}));

  QStringList chosen;
  FilterChips<QString> chips({{"all", "All"}, {"open", "Open"}, {"paid", "Paid"}}, QStringLiteral("open"),
                             [&](const QString& value) { chosen << value; });
  chips.chips()[2]->click();
  EXPECT_EQ(chosen, QStringList{"paid"});
  EXPECT_TRUE(chips.chips()[1]->isChecked()) << "the owner moves the selection";
  EXPECT_FALSE(chips.chips()[2]->isChecked());
  // Only this call from the owner moves the check mark to the chip that was clicked.
  chips.setSelected(QStringLiteral("paid"));
  EXPECT_TRUE(chips.chips()[2]->isChecked());

  FactsCard facts(QStringLiteral("Kompania"), {{"NUI", "811300110"}, {"Adresa", ""}});
  QStringList values;
  for (QLabel* value : facts.findChildren<QLabel*>(QStringLiteral("factValue"))) values << value->text();
  // An empty value is shown as a dash, so the row does not look unfinished.
  EXPECT_EQ(values, (QStringList{"811300110", "–"}));
}

// A caption as long as its column wraps instead of running into its value.
TEST(ReportViewsTest, FactCaptionsKeepClearOfTheirValues) {
  for (const char* caption : {"Signed certificate (PEM)", "Certifikata e nënshkruar (PEM)", "NUI"}) {
    FactsCard facts(QString(), {{QString::fromUtf8(caption), "OK"}});
    facts.resize(600, 300);
    facts.show();
    QCoreApplication::processEvents();
    QLabel* value = facts.findChild<QLabel*>(QStringLiteral("factValue"));
    QLabel* label = nullptr;
    // The caption label is found by its text; the value "OK" matches none of the captions.
    for (QLabel* candidate : facts.findChildren<QLabel*>())
      if (candidate->text() == QString::fromUtf8(caption)) label = candidate;
    ASSERT_TRUE(label && value) << caption;
    const QRect room = label->contentsRect();
    const QRect text = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
    EXPECT_LE(text.width(), room.width()) << caption;
    EXPECT_LE(text.height(), label->height()) << caption;
    // Measured from the right edge of the wrapped text, not of the label, so what counts is the
    // gap a reader sees.
    EXPECT_GE(value->x() - (label->x() + text.right()), 8) << caption;
  }
}

}  // namespace
}  // namespace vt
