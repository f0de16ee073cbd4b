/*
 * Runs the cards screen on four hand-fed streams, for the journal, invoices, partners and items,
 * and checks what it shows, filters, routes to and exports. A test opens the screen with a tab and
 * an id as a route would give them, delivers the lists, lets the event loop settle and then reads
 * either the widgets or the screen's own state. The save dialog is replaced by a function that
 * records the proposed name and answers from a fixture field. The clock is a fixture field too.
 */
#include "features/reports/presentation/cards_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_route_table.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/reports/presentation/card_picker.h"
#include "features/reports/presentation/card_views.h"
#include "navigation/app_router.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/money_format.h"
#include "support/temporary_preferences.h"
#include "ui/date_range_dialog.h"
#include "ui/empty_state.h"
#include "ui/file_choosers.h"
#include "ui/filter_chips.h"
#include "ui/report_grid.h"

namespace vt::test {
namespace {

// A missing widget counts as hidden, so a check for false also passes when the widget was never
// built.
bool shown(QWidget* screen, const char* name) {
  QWidget* widget = screen->findChild<QWidget*>(name);
  return widget && widget->isVisibleTo(screen);
}

// Labels hidden inside the widget are left out, so the texts are those a user could read once the
// widget itself is shown.
QStringList labelsIn(QWidget* widget) {
  QStringList texts;
  for (QLabel* label : widget->findChildren<QLabel*>())
    if (label->isVisibleTo(widget)) texts << label->text();
  return texts;
}

// The id also gives the number, in capitals, and the partner's id stands in for the name. With a
// quantity of 1 the unit price is the net amount; tax comes on top of it, so a net of 100 makes
// 118 to pay.
Invoice sale(const char* id, const char* partnerId, QDate date, double net, const char* item = "i1") {
  Invoice invoice;
  invoice.id = QString::fromUtf8(id);
  invoice.kind = InvoiceKind::sale;
  invoice.number = QString::fromUtf8(id).toUpper();
  invoice.partnerId = QString::fromUtf8(partnerId);
  invoice.partnerName = invoice.partnerId;
  invoice.date = date;
  invoice.status = InvoiceStatus::issued;
  invoice.lines.push_back(InvoiceLine{.itemId = QString::fromUtf8(item), .quantity = 1, .unitPrice = net});
  return invoice;
}

// The four lists arrive when the test says; every read listens again.
class CardsScreenTest : public ::testing::Test {
 protected:
  CardsScreenTest() {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        selectedCompanyProvider.overrideWithValue(
            std::optional<Company>(Company{.id = "c1", .firmId = "f1", .name = "Example Co."})),
        journalStreamProvider.overrideWith([this](Ref&) { return journal.stream(); }),
        invoicesStreamProvider.overrideWith([this](Ref&) {
          ++invoiceReads;
          return invoices.stream();
        }),
        partnersStreamProvider.overrideWith([this](Ref&) { return partners.stream(); }),
        itemsStreamProvider.overrideWith([this](Ref&) { return items.stream(); }),
        saveFileChooserProvider.overrideWithValue(SaveFileChooser(
            [this](QWidget*, const QString& fileName, DownloadKind) -> Future<std::optional<QString>> {
              // The name is recorded before the answer is chosen, so a test can check the proposal
              // even when the user cancels. No savePath means a cancelled dialog; otherwise it is
              // the folder in which the file is to be written.
              proposed = fileName;
              if (!savePath) return Future<std::optional<QString>>::value(std::nullopt);
              return Future<std::optional<QString>>::value(*savePath + u'/' + fileName);
            })),
    });
  }

  // Can be called again within a test: the new screen takes the place of the old one, while the
  // container, router and streams stay the same.
  void open(const QString& tab, const QString& id) {
    screen = std::make_unique<CardsScreen>(*container, router, tab, id, [this] { return today; });
    screen->resize(1280, 860);
    screen->show();
    settle();
  }

  // Sends a value on each of the four streams, as a card may wait for several of them. Coffee, i1,
  // is tracked and has a stock of -1, which makes it the one shortage; i2 is not tracked.
  void deliverAll(const QList<Invoice>& invoiceList = {}) {
    journal.add({});
    invoices.add(invoiceList);
    partners.add({Partner{.id = "p1", .name = "Alfa", .kind = PartnerKind::customer},
                  Partner{.id = "p2", .name = "Beta", .kind = PartnerKind::customer}});
    items.add({Item{.id = "i1", .name = "Kafe", .code = "K1", .tracksStock = true, .stock = -1},
               Item{.id = "i2", .name = "Caj", .code = "C2"}});
    settle();
  }

  // One drain may queue more work, such as a rebuild after a list arrives, so several rounds are
  // run. It is a fixed number, not a wait for a condition.
  static void settle() {
    for (int i = 0; i < 5; ++i) drainEvents();
  }

  // Gives an empty string when the empty state is missing or hidden, so one comparison with a
  // title checks both that it shows and what it says. The title is taken to be its first label.
  QString emptyTitle() const {
    auto* empty = screen->findChild<EmptyState*>("cardsEmpty");
    return empty && empty->isVisibleTo(screen.get()) ? labelsIn(empty).value(0) : QString();
  }

  // Counts each bar that still exists under the screen, shown or not, so an earlier message may be
  // in the list beside a new one.
  QStringList snackBars() const {
    QStringList texts;
    for (QLabel* label : screen->findChildren<QLabel*>("snackBar")) texts << label->text();
    return texts;
  }

  // The clock the page reads; a test moves it.
  QDate today{2025, 11, 15};
  // The screen is declared last and so destroyed first, before the container, router and streams
  // it works with.
  TemporaryPreferences preferences;
  StreamController<QList<JournalEntry>> journal{StreamControllerOptions{.broadcast = true}};
  StreamController<QList<Invoice>> invoices{StreamControllerOptions{.broadcast = true}};
  StreamController<QList<Partner>> partners{StreamControllerOptions{.broadcast = true}};
  StreamController<QList<Item>> items{StreamControllerOptions{.broadcast = true}};
  int invoiceReads = 0;
  std::optional<QString> savePath;
  QString proposed;
  AppRouter router{appRouteTable(), QStringLiteral("/kartelat")};
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<CardsScreen> screen;
};

TEST_F(CardsScreenTest, APartnerCardWaitsForItsListsShowsAFailedFirstReadAndKeepsTheLastList) {
  open("partner", "p1");
  EXPECT_TRUE(shown(screen.get(), "cardsLoading"));
  EXPECT_FALSE(shown(screen.get(), "cardsFacts"));
  // A balance of zero also reads "They owe us", so showing the facts before the lists arrive would
  // state a balance nobody has worked out. The label is looked for in capitals, as the page draws
  // it.
  EXPECT_FALSE(labelsIn(screen.get()).join('|').contains("THEY OWE US"));
  EXPECT_FALSE(screen->findChild<QPushButton*>("cardsPdf")->isEnabled());

  // Only the invoices fail while the other three lists are still pending: one failed list is
  // enough to show the error.
  invoices.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  ASSERT_TRUE(shown(screen.get(), "cardsFailed"));
  EXPECT_TRUE(labelsIn(screen->findChild<QWidget*>("cardsFailed")).join('|').contains("the server is offline"));
  // The count is compared with its value before the click, so the test does not depend on how many
  // reads opening the screen took.
  const int before = invoiceReads;
  screen->findChild<QWidget*>("cardsFailed")->findChild<QPushButton*>("errorRetry")->click();
  settle();
  EXPECT_EQ(invoiceReads, before + 1);

  // The invoice comes to 118 with tax and 50 of it is paid, which leaves the 68 expected below.
  Invoice paid = sale("s1", "p1", QDate(2025, 3, 1), 100);
  paid.payments.push_back(Payment{.date = QDate(2025, 3, 5), .amount = 50, .method = "cash"});
  deliverAll({paid});
  EXPECT_FALSE(shown(screen.get(), "cardsLoading"));
  EXPECT_FALSE(shown(screen.get(), "cardsFailed"));
  ASSERT_TRUE(shown(screen.get(), "cardsGrid"));
  EXPECT_EQ(screen->facts().last(), (CardFact{"They owe us", formatMoney(68), true}));
  EXPECT_EQ(screen->table()->title, "Customer financial card · Alfa");

  // An error after a delivered list leaves the card as it was, with the same 68.
  invoices.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  EXPECT_FALSE(shown(screen.get(), "cardsFailed"));
  EXPECT_EQ(screen->facts().last().value, formatMoney(68));
}

TEST_F(CardsScreenTest, TheRoutesTabAndIdOpenTheScreen) {
  struct Case {
    const char* tab;
    const char* id;
    CardTab shows;
    const char* emptyTitle;
  };
  // An empty or unknown tab opens the general ledger, and "Account" is unknown because case
  // counts. An id is looked up only among the entries of its own tab, so the partner p1 chooses
  // nothing on the item tab. Account 1200 is not chosen here either, where the delivered journal
  // is empty.
  const std::vector<Case> cases{
      {"", "", CardTab::generalLedger, "No movement in this period."},
      {"Account", "", CardTab::generalLedger, "No movement in this period."},
      {"account", "1200", CardTab::account, "Choose an account"},
      // Another firm's partner or item is not among this company's lists.
      {"partner", "their-partner", CardTab::partner, "Choose a customer or supplier"},
      {"item", "their-item", CardTab::item, "Choose an item"},
      {"item", "p1", CardTab::item, "Choose an item"},
  };
  for (const Case& c : cases) {
    open(c.tab, c.id);
    deliverAll();
    EXPECT_EQ(screen->tab(), c.shows) << c.tab;
    EXPECT_EQ(emptyTitle(), c.emptyTitle) << c.tab << " " << c.id;
    EXPECT_FALSE(screen->accountCode().has_value());
    // With nothing chosen, only the general ledger may have a table, since it needs no choice.
    EXPECT_FALSE(screen->table().has_value() && c.shows != CardTab::generalLedger) << c.tab;
  }
}

TEST_F(CardsScreenTest, AnItemChosenByTheRouteFiltersTheDetailsUntilAllIsChosen) {
  // Coffee is sold on s1 and s2, and s3 sells the other item; the row counts below tell which
  // filters are in force.
  open("item", "i1");
  deliverAll({sale("s1", "p1", QDate(2025, 3, 1), 10), sale("s2", "p2", QDate(2025, 4, 1), 20),
              sale("s3", "p2", QDate(2025, 4, 2), 30, "i2")});
  EXPECT_EQ(screen->period(), Period::ofYear(2025));
  ASSERT_TRUE(screen->table().has_value());
  EXPECT_EQ(screen->table()->rows.size(), 3);  // the opening and two sales

  screen->selectTab(CardTab::partner);
  EXPECT_EQ(emptyTitle(), "Choose a customer or supplier");
  // The item chosen by the route is still in force on this tab, so s3 is left out.
  screen->selectTab(CardTab::salesDetail);
  ASSERT_TRUE(screen->table().has_value());
  EXPECT_EQ(screen->table()->rows.size(), 2);

  // Choosing a customer, then "All" in the customer picker.
  auto* picker = screen->findChild<CardPicker*>("cardsPartnerPicker");
  ASSERT_TRUE(picker->isVisibleTo(screen.get()));
  EXPECT_EQ(picker->itemText(0), "All");
  // Index 0 is "All", so index 2 is the second partner, p2. The signal is emitted by hand because
  // setting the index from code does not raise activated.
  picker->setCurrentIndex(2);
  emit picker->activated(2);
  settle();
  EXPECT_EQ(screen->partnerId(), std::optional<QString>("p2"));
  // Both filters hold together: p2 has two sales, but only s2 is of the chosen item.
  EXPECT_EQ(screen->table()->rows.size(), 1);
  emit picker->activated(0);
  settle();
  EXPECT_FALSE(screen->partnerId().has_value());
  auto* itemPicker = screen->findChild<CardPicker*>("cardsItemPicker");
  emit itemPicker->activated(0);
  settle();
  // With both filters back on "All", the three sales show.
  EXPECT_EQ(screen->table()->rows.size(), 3);
  screen->selectTab(CardTab::partner);
  EXPECT_EQ(emptyTitle(), "Choose a customer or supplier");
}

TEST_F(CardsScreenTest, APickedRangeStaysOfferedAndACancelChangesNothing) {
  open("", "");
  deliverAll();
  // Looks the dialog up afresh on each call and takes only a visible one, so a dialog that was
  // closed but not yet deleted is not mistaken for the new one.
  const auto dialog = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<DateRangeDialog*>(top); found && found->isVisible()) return found;
    return static_cast<DateRangeDialog*>(nullptr);
  };
  screen->findChild<QPushButton*>("cardsChooseDates")->click();
  settle();
  ASSERT_NE(dialog(), nullptr);
  // A date is changed before the cancel, so the test would notice a dialog that applied its dates
  // without being confirmed.
  dialog()->fromCalendar()->setSelectedDate(QDate(2025, 2, 3));
  dialog()->reject();
  settle();
  EXPECT_EQ(screen->preset(), CardPreset::year);
  EXPECT_EQ(screen->period(), Period::ofYear(2025));

  screen->findChild<QPushButton*>("cardsChooseDates")->click();
  settle();
  ASSERT_NE(dialog(), nullptr);
  // The dialog opens on the period in force, not on the 3 February left by the cancelled one.
  EXPECT_EQ(dialog()->range(), (DateRange{QDate(2025, 1, 1), QDate(2025, 12, 31)}));
  // Moving the end first gives 1 January to 9 February, and the start then moves to the 3rd, so
  // the start never passes the end on the way.
  dialog()->toCalendar()->setSelectedDate(QDate(2025, 2, 9));
  dialog()->fromCalendar()->setSelectedDate(QDate(2025, 2, 3));
  dialog()->confirmButton()->click();
  settle();
  const Period picked{QDate(2025, 2, 3), QDate(2025, 2, 9)};
  EXPECT_EQ(screen->preset(), CardPreset::custom);
  EXPECT_EQ(screen->period(), picked);

  screen->selectPreset(CardPreset::month);
  EXPECT_EQ(screen->period(), Period::ofMonth(2025, 11));
  // More than one row may bear this name, so the one the user can see is picked.
  ChoiceChipRow* presets = nullptr;
  for (auto* row : screen->findChildren<ChoiceChipRow*>("cardsPresets"))
    if (row->isVisibleTo(screen.get())) presets = row;
  ASSERT_NE(presets, nullptr);
  ASSERT_EQ(presets->chips().size(), 5);
  EXPECT_EQ(presets->chips().last()->text(), "Choose dates");
  // The month preset replaced the period but did not forget the picked range: the last chip brings
  // it back.
  presets->chips().last()->click();
  settle();
  EXPECT_EQ(screen->period(), picked);
}

TEST_F(CardsScreenTest, APresetTappedAfterMidnightGivesTheNewDaysPeriod) {
  // The last day of a month, so a step of one day changes the expected period.
  today = QDate(2025, 11, 30);
  open("generalLedger", "");
  deliverAll();
  screen->selectPreset(CardPreset::month);
  EXPECT_EQ(screen->period(), Period::ofMonth(2025, 11));
  today = QDate(2025, 12, 1);
  ChoiceChipRow* presets = nullptr;
  for (auto* row : screen->findChildren<ChoiceChipRow*>("cardsPresets"))
    if (row->isVisibleTo(screen.get())) presets = row;
  ASSERT_NE(presets, nullptr);
  // The month preset is already selected. Tapping it again must still work the period out from the
  // clock, which now gives December.
  presets->chips()[0]->click();
  settle();
  EXPECT_EQ(screen->preset(), CardPreset::month);
  EXPECT_EQ(screen->period(), Period::ofMonth(2025, 12));
}

TEST_F(CardsScreenTest, SearchTrimsAndKeepsCodesStartingWithItOrNamesHoldingIt) {
  open("generalLedger", "");
  // The codes are out of order in the entry, while the blocks are expected sorted by code.
  journal.add({JournalEntry{.date = QDate(2025, 5, 1),
                            .lines = {debitLine("1200", 10), creditLine("4120", 10), debitLine("1100", 5),
                                      creditLine("3120", 5)}}});
  settle();
  const auto codes = [this] {
    QStringList out;
    for (QWidget* block : screen->findChildren<QWidget*>("accountBlock")) out << block->property("code").toString();
    return out;
  };
  EXPECT_EQ(codes(), (QStringList{"1100", "1200", "3120", "4120"}));
  // The spaces around the text are dropped. What is left, "12", starts 1200 and is held by 3120
  // and 4120, whose names contain their codes; 1100 matches neither way.
  screen->findChild<QLineEdit*>("cardsSearch")->setText(" 12 ");
  settle();
  // 1200 by its code; 3120 and 4120, outside the chart, by their names.
  EXPECT_EQ(codes(), (QStringList{"1200", "3120", "4120"}));
  // The table follows the search too: three accounts with an opening and one line each make 6
  // rows.
  EXPECT_EQ(screen->table()->rows.size(), 6);
}

TEST_F(CardsScreenTest, AnOpenedBlockShowsItsRowsWholeAndItsFiguresUncutInACompactWindow) {
  // The two sizes lie on either side of the limit of 13 rows: one line makes 2 rows and fits,
  // twenty make 21 and must scroll.
  for (const int lines : {1, 20}) {
    SCOPED_TRACE(lines);
    open("generalLedger", "");
    screen->resize(700, 860);
    QList<JournalEntry> entries;
    // Large amounts make the columns wide: with twenty lines the running balance reaches
    // 2,469,135.60, which has to fit in a window 700 pixels wide.
    for (int i = 0; i < lines; ++i)
      entries.append(JournalEntry{.date = QDate(2025, 5, 1).addDays(i),
                                  .lines = {debitLine("1200", 123456.78), creditLine("7000", 123456.78)}});
    journal.add(entries);
    settle();
    // Blocks are sorted by code, so the first one is 1200, the account that gets the debits.
    auto* block = screen->findChildren<AccountBlock*>("accountBlock").value(0);
    ASSERT_NE(block, nullptr);
    // The body is built only when the block is opened, so a closed block has none.
    EXPECT_EQ(block->body(), nullptr);
    QTest::mouseClick(block->findChild<QWidget*>("accountBlockHeader"), Qt::LeftButton);
    settle();
    ASSERT_NE(block->body(), nullptr);
    EXPECT_TRUE(block->body()->isVisibleTo(block));
    auto* grid = block->body()->findChild<ReportGrid*>("cardGrid");
    ASSERT_NE(grid, nullptr);
    QTableView* view = grid->view();
    // The opening and the lines, up to 13 rows, are seen whole; more scroll.
    const int seen = accountBlockRows(lines);
    // The row's rectangle must lie wholly inside the viewport; a row cut off at the lower edge
    // fails.
    for (int row = 0; row < seen; ++row)
      EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0)))) << row;
    // The scroll bar has a range exactly when there are more rows than are shown: 2 against 2
    // gives none, 21 against 13 gives one.
    EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, lines + 1 > seen);
    // Each column must be at least as wide as its content needs, and together they must not pass
    // the viewport, so no figure is cut and there is nothing to scroll sideways.
    const QList<int> least = grid->contentWidths();
    ASSERT_EQ(least.size(), view->model()->columnCount());
    for (int c = 0; c < least.size(); ++c)
      EXPECT_GE(view->horizontalHeader()->sectionSize(c), least[c]) << c;
    EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width());
  }
}

TEST_F(CardsScreenTest, AShortageRowOpensThatItemsCardOnThisYear) {
  open("shortages", "");
  deliverAll({sale("s1", "p1", QDate(2025, 3, 1), 10)});
  // The row remains after the change of preset, although the only sale is from March and the month
  // is November.
  screen->selectPreset(CardPreset::lastYear);
  screen->selectPreset(CardPreset::month);
  auto* grid = screen->findChild<ReportGrid*>("cardsGrid");
  ASSERT_TRUE(grid->isVisibleTo(screen.get()));
  QTableView* view = grid->view();
  // An item view takes its mouse events on the viewport, and visualRect gives coordinates in it,
  // so the click has to go there and not to the view.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
  settle();
  EXPECT_TRUE(router.location().startsWith("/kartelat?")) << router.location().toStdString();
  EXPECT_TRUE(router.location().contains("tab=item"));
  EXPECT_TRUE(router.location().contains("id=i1"));
}

TEST_F(CardsScreenTest, ExportsSayWhatWasSavedNothingOnCancelAndWhyAFileCouldNotBeWritten) {
  open("partner", "p1");
  deliverAll({sale("s1", "p1", QDate(2025, 3, 1), 100)});
  ASSERT_TRUE(screen->canExport());

  // The first run has no savePath and so counts as cancelled: a name was proposed, but the user is
  // told nothing.
  waitFor(screen->exportTable(DownloadKind::csv));
  settle();
  EXPECT_EQ(proposed, "Example_Co_-partner-20250101-20251231.csv");
  EXPECT_TRUE(snackBars().isEmpty());

  QTemporaryDir folder;
  // The folder does not exist and opening a file for writing does not create it, so the write
  // fails. The message begins with a fixed sentence and the reason follows.
  savePath = folder.path() + QStringLiteral("/missing-folder");
  waitFor(screen->exportTable(DownloadKind::csv));
  settle();
  ASSERT_EQ(snackBars().size(), 1);
  EXPECT_TRUE(snackBars()[0].startsWith("The file could not be saved. ")) << snackBars()[0].toStdString();

  savePath = folder.path();
  waitFor(screen->exportTable(DownloadKind::csv));
  settle();
  // Looks for the message anywhere in the list, because the bar from the failed attempt may still
  // exist.
  EXPECT_TRUE(snackBars().contains("Downloaded Example_Co_-partner-20250101-20251231.csv"));
  QFile saved(folder.filePath("Example_Co_-partner-20250101-20251231.csv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file must hold exactly the bytes of the table on the screen.
  EXPECT_EQ(saved.readAll(), screen->table()->toCsv());
}

}  // namespace
}  // namespace vt::test
