/*
 * Runs the ledger screen's three tabs and its manual entry sheet against a local journal. Entries
 * reach the screen through the journal stream provider, and the tests read them back from the
 * table models as text rows. The sheet is a window of its own, so openSheet clicks the button and
 * then looks for the form among the top-level widgets. Saving goes the other way, from the form
 * through the repository and back into the stream, which is why the tests wait for the list as
 * well as for the sheet to close.
 */
#include "features/ledger/presentation/ledger_screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTabBar>
#include <QTest>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/presentation/chart_table_model.h"
#include "features/ledger/presentation/general_ledger_model.h"
#include "features/ledger/presentation/journal_table_model.h"
#include "features/ledger/presentation/manual_entry_form.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"
#include "support/journal_lines.h"
#include "support/screen_fixture.h"
#include "ui/error_view.h"
#include "ui/form_sheet.h"

namespace vt {
namespace {

using test::company;

// The local journal, whose writes fail while `failing` is set.
class FlakyJournal : public LocalEntityRepository<JournalEntry> {
 public:
  FlakyJournal() : LocalEntityRepository(std::make_shared<JournalEntryCodec>()) {}
  Future<void> upsert(const JournalEntry& entry) override {
    // Returns a failed Future without touching the stored entries, so the list stays as it was
    // while `failing` is set.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::upsert(entry);
  }
  bool failing = false;
};

// Builds an entry for "c1", the company that startWith creates. Source and description have
// defaults, so a test names them only where they matter.
JournalEntry entry(const char* id, QDate date, int number, QList<JournalLine> lines,
                   JournalSource source = JournalSource::manual, const char* description = "") {
  return {.id = id, .companyId = "c1", .date = date, .description = description, .lines = std::move(lines),
          .source = source, .number = number};
}

// Turns the top-level rows of a model into text, with cells joined by " | ". Empty cells are kept,
// so an entry without a total still has its place: "#2 | 09.03.2025 |  | Manual".
QStringList rowTexts(const QAbstractItemModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) cells << model.index(row, column).data().toString();
    rows << cells.join(" | ");
  }
  return rows;
}

class LedgerScreenTest : public test::ScreenTest {
 protected:
  void startWith(const QList<JournalEntry>& entries) {
    start({company("c1", "Alfa")}, {journalRepositoryProvider.overrideWithValue(journal)});
    // The entries are written after the start and one at a time, each finished before the next.
    for (const JournalEntry& each : entries) waitFor(journal->upsert(each));
  }

  std::unique_ptr<LedgerScreen> open() {
    auto screen = std::make_unique<LedgerScreen>(*container);
    screen->resize(1100, 800);
    screen->show();
    settle();
    return screen;
  }

  // Clicks the button for a manual entry and returns the form inside the sheet that appeared, or
  // null when no sheet is visible.
  static ManualEntryForm* openSheet(LedgerScreen& screen) {
    QTest::mouseClick(screen.findChild<QPushButton*>("ledgerManualEntry"), Qt::LeftButton);
    settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // The visibility check passes over a closed sheet that Qt has not deleted yet.
      if (auto* sheet = qobject_cast<FormSheet*>(top); sheet && sheet->isVisible())
        return sheet->findChild<ManualEntryForm*>();
    }
    return nullptr;
  }

  // Replaces the whole text of a field, so an empty text clears it. The assertion leaves this
  // helper only; the calling test goes on.
  static void type(ManualEntryForm& form, const char* field, const QString& text) {
    auto* edit = form.findChild<QLineEdit*>(field);
    ASSERT_TRUE(edit) << field;
    edit->setText(text);
  }

  // The container holds the same object, so setting `failing` takes effect on an open screen.
  std::shared_ptr<FlakyJournal> journal = std::make_shared<FlakyJournal>();
};

TEST_F(LedgerScreenTest, TheTabsShowTheJournalNewestFirstItsBalancesAndTheChart) {
  // The third entry carries two special cases: 4711, a code outside the chart, and 5900, which is
  // debited and credited with 10. The second has number 0 and comes from a sale invoice.
  startWith({
      entry("e1", {2025, 3, 1}, 1, {line("1000", 100, 0), line("3000", 0, 100)}, JournalSource::manual, "Kapitali"),
      entry("e2", {2025, 3, 5}, 0, {line("1200", 118, 0), line("7000", 0, 100), line("2100", 0, 18)},
            JournalSource::saleInvoice, "Faturë 7"),
      entry("e3", {2025, 3, 9}, 2, {line("4711", 5, 0, "Tjetër"), line("1000", 0, 5), line("5900", 10, 0),
                                    line("5900", 0, 10)}),
  });
  auto screen = open();
  auto* tabs = screen->findChild<QTabBar*>("ledgerTabs");
  EXPECT_EQ(tabs->tabText(0), "Journal");
  EXPECT_EQ(tabs->tabText(1), "General ledger");
  EXPECT_EQ(tabs->tabText(2), "Chart of accounts");

  // An entry gives one heading row and then one row per line. The order follows the date and not
  // the number, as #0 stands between #2 and #1. For 4711 the name comes from the line itself,
  // since the chart has none.
  EXPECT_EQ(rowTexts(*screen->journalModel()),
            QStringList({"#2 | 09.03.2025 |  | Manual",
                         "4711 | Tjetër | 5,00\u00A0€ | ",
                         "1000 | Arka |  | 5,00\u00A0€",
                         "5900 | Shpenzime të tjera | 10,00\u00A0€ | ",
                         "5900 | Shpenzime të tjera |  | 10,00\u00A0€",
                         "#0 | 05.03.2025   Faturë 7 |  | Automatic",
                         "1200 | Llogaritë e arkëtueshme (blerësit) | 118,00\u00A0€ | ",
                         "7000 | Të hyrat nga shitja e mallit |  | 100,00\u00A0€",
                         "2100 | TVSH e pagueshme (shitje) |  | 18,00\u00A0€",
                         "#1 | 01.03.2025   Kapitali |  | Manual",
                         "1000 | Arka | 100,00\u00A0€ | ",
                         "3000 | Kapitali themeltar |  | 100,00\u00A0€"}));

  // Codes outside the chart and accounts that net to 0 are not listed.
  tabs->setCurrentIndex(1);
  settle();
  // Account 1000 was debited 100 and credited 5, which leaves 95. Accounts with more credit than
  // debit show a positive balance too, such as 2100 with 18.
  EXPECT_EQ(rowTexts(*screen->generalLedgerModel()),
            QStringList({"1000 | Arka | 95,00\u00A0€", "1200 | Llogaritë e arkëtueshme (blerësit) | 118,00\u00A0€",
                         "2100 | TVSH e pagueshme (shitje) | 18,00\u00A0€", "3000 | Kapitali themeltar | 100,00\u00A0€",
                         "7000 | Të hyrat nga shitja e mallit | 100,00\u00A0€"}));

  const ChartTableModel& chart = *screen->chartModel();
  ASSERT_EQ(chart.rowCount(), 52);
  EXPECT_EQ(chart.index(0, 0).data().toString(), "0 · Pasuritë afatgjata");
  EXPECT_EQ(chart.index(2, 0).data().toString(), "0300");
  // Row 2 is an account and carries the lock icon; row 1 does not. The icon is the cell's
  // decoration, so a null value means no lock.
  EXPECT_TRUE(chart.index(1, ChartTableModel::lockColumn).data(Qt::DecorationRole).isNull());
  EXPECT_FALSE(chart.index(2, ChartTableModel::lockColumn).data(Qt::DecorationRole).isNull());
}

TEST_F(LedgerScreenTest, AFailedReadShowsTheErrorWithRetryNotAnEmptyJournal) {
  // Counts the reads: the first fails, later ones deliver one entry with two lines.
  auto attempts = std::make_shared<int>(0);
  start({company("c1", "Alfa")}, {journalStreamProvider.overrideWith([attempts](Ref&) {
          if (++*attempts == 1) return Stream<QList<JournalEntry>>::error(std::make_exception_ptr(std::runtime_error("offline")));
          return Stream<QList<JournalEntry>>::value({entry("e1", {2025, 3, 1}, 1, {line("1000", 5, 0), line("3000", 0, 5)})});
        })});
  auto screen = open();
  screen->tabs()->setCurrentIndex(1);
  settle();
  // The journal and the general ledger depend on the same stream, so one failed read has to show
  // in both.
  for (const char* view : {"journalView", "generalLedgerView"}) {
    auto* async = screen->findChild<AsyncValueView*>(view);
    EXPECT_EQ(async->face(), AsyncValueView::Face::error) << view;
  }
  // Retrying in one view reads the shared stream again, so the general ledger recovers without a
  // click of its own.
  QTest::mouseClick(screen->findChild<AsyncValueView*>("journalView")->errorView()->findChild<QPushButton*>("errorRetry"),
                    Qt::LeftButton);
  settle();
  EXPECT_EQ(screen->findChild<AsyncValueView*>("journalView")->face(), AsyncValueView::Face::data);
  // One heading row and two line rows.
  EXPECT_EQ(screen->journalModel()->rowCount(), 3);
  EXPECT_EQ(screen->findChild<AsyncValueView*>("generalLedgerView")->face(), AsyncValueView::Face::data);
}

TEST_F(LedgerScreenTest, ABalancedManualEntryIsPostedAndTheSheetCloses) {
  startWith({entry("e1", {2025, 3, 1}, 1, {line("1000", 100, 0), line("3000", 0, 100)})});
  auto screen = open();
  ManualEntryForm* form = openSheet(*screen);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->findChild<QDateEdit*>("entryDate")->date(), QDate::currentDate());
  auto* save = form->findChild<QPushButton*>("entrySave");
  EXPECT_FALSE(save->isEnabled());

  // The account field offers the posting accounts by code or name.
  auto* account = form->findChild<QLineEdit*>("entryAccount0");
  account->setFocus();
  QTest::keyClicks(account, "bank");
  // The typed text is matched anywhere in the label and without regard to case, so "bank" finds
  // "2400 Kredi bankare". The completer's source model is checked, so the form itself has to
  // narrow the list.
  EXPECT_EQ(qobject_cast<QStringListModel*>(account->completer()->model())->stringList(),
            QStringList({"1100 Banka", "2400 Kredi bankare", "5950 Shpenzime bankare"}));
  // An open popup would take the input meant for the form.
  account->completer()->popup()->hide();

  // The outer spaces must be gone from the posted description.
  type(*form, "entryDescription", " Shitje me para ");
  // An account can be given as an offered label or as a bare code, like the 7000 below. Both end
  // up as the code alone in the posted lines.
  type(*form, "entryAccount0", "1000 Arka");
  type(*form, "entryDebit0", "1.250,50");
  type(*form, "entryAccount1", "7000");
  // Amounts are read with a dot for thousands and a comma for decimals, and are rounded to cents:
  // 1250,504 becomes 1250.50 and so balances the 1.250,50 on the debit side.
  type(*form, "entryCredit1", "1250,504");
  settle();
  EXPECT_EQ(form->findChild<QLabel*>("entryTotals")->text(), "Debit 1.250,50\u00A0€ · Credit 1.250,50\u00A0€");
  EXPECT_FALSE(form->findChild<QLabel*>("entryUnbalanced")->isVisible());
  ASSERT_TRUE(save->isEnabled());

  // The sheet may be gone once it closed; the list arrives after the save's
  // change reached the stream, which a loaded machine can delay.
  const QPointer<ManualEntryForm> shown(form);
  QTest::mouseClick(save, Qt::LeftButton);
  const auto listed = [&] {
    const QList<JournalEntry>* list = container->read(journalStreamProvider).valueOrNull();
    // One entry from the start plus the posted one.
    return list && list->size() == 2;
  };
  runEventsUntil([&] { return (!shown || !shown->isVisible()) && listed(); }, std::chrono::seconds(5));
  settle();
  EXPECT_TRUE(!shown || !shown->isVisible());
  auto* snack = screen->window()->findChild<QLabel*>("snackBar");
  ASSERT_TRUE(snack);
  EXPECT_EQ(snack->text(), "Entry posted");

  ASSERT_TRUE(listed());
  const QList<JournalEntry>& entries = *container->read(journalStreamProvider).valueOrNull();
  // The provider's list has the oldest entry first, so today's entry is last. The journal model
  // turns this around and shows it in row 0.
  const JournalEntry& posted = entries.last();
  // The next number after the 1 that the journal already holds.
  EXPECT_EQ(posted.number, 2);
  EXPECT_EQ(posted.description, "Shitje me para");
  EXPECT_EQ(posted.date, QDate::currentDate());
  EXPECT_EQ(posted.source, JournalSource::manual);
  EXPECT_EQ(posted.lines, QList<JournalLine>({line("1000", 1250.5, 0), line("7000", 0, 1250.5)}));
  EXPECT_EQ(screen->journalModel()->index(0, 0).data().toString(), "#2");
}

TEST_F(LedgerScreenTest, AnEntryThatCannotBePostedKeepsTheSheetOpenWithWhatWasTypedAndSaysWhy) {
  startWith({});
  auto screen = open();
  ManualEntryForm* form = openSheet(*screen);
  ASSERT_TRUE(form);
  auto* save = form->findChild<QPushButton*>("entrySave");
  auto* failure = form->findChild<QLabel*>("entryFailure");

  // Unbalanced: the warning, and no way to save.
  type(*form, "entryAccount0", "1000");
  type(*form, "entryDebit0", "100");
  type(*form, "entryAccount1", "7000");
  // One cent short of the debit, so the smallest difference already blocks the save.
  type(*form, "entryCredit1", "99,99");
  settle();
  EXPECT_TRUE(form->findChild<QLabel*>("entryUnbalanced")->isVisible());
  EXPECT_EQ(form->findChild<QLabel*>("entryUnbalanced")->text(), "Debit and credit must be equal");
  EXPECT_FALSE(save->isEnabled());

  // Balanced totals, but one amount has no account: it would be left out.
  type(*form, "entryAccount1", "");
  type(*form, "entryCredit1", "100");
  settle();
  // The button depends on the totals, 100 against 100. The missing account is found only when the
  // save is tried, so the click has to be possible.
  ASSERT_TRUE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  settle();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(failure->isVisible());
  EXPECT_EQ(failure->text(), "Every line with an amount needs an account");
  // The field at fault is marked through a dynamic property, which is read here as text.
  EXPECT_EQ(form->findChild<QLineEdit*>("entryAccount1")->property("error").toString(), "true");

  // The write fails: the sheet stays with the entry as typed and the reason.
  type(*form, "entryAccount1", "7000");
  journal->failing = true;
  settle();
  QTest::mouseClick(save, Qt::LeftButton);
  settle();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(failure->text(), "The entry was not saved: the server is unreachable");
  // The draft keeps the amounts as typed text and not as parsed numbers, so nothing is lost when a
  // save fails.
  EXPECT_EQ(form->draft().rows, QList<ManualEntryRow>({{"1000", "100", ""}, {"7000", "", "100"}}));
  // The refused entry must not show up in the list, and no success message may appear.
  EXPECT_TRUE(container->read(journalStreamProvider).valueOrNull()->isEmpty());
  EXPECT_FALSE(screen->window()->findChild<QLabel*>("snackBar"));

  // Once the server answers again the same sheet saves.
  journal->failing = false;
  const QPointer<QWidget> sheet(form);  // the saved sheet may be gone
  // Nothing is typed again: the values kept from the failed attempt are what gets saved.
  QTest::mouseClick(save, Qt::LeftButton);
  settle();
  EXPECT_TRUE(!sheet || !sheet->isVisible());
  // The journal's list is read again after the save: wait for it.
  EXPECT_TRUE(runEventsUntil([&] {
    const auto* rows = container->read(journalStreamProvider).valueOrNull();
    return rows && rows->size() == 1;
  }));
}

TEST_F(LedgerScreenTest, WithoutACompanyTheManualEntryOpensNothing) {
  // Uses start directly because startWith always creates a company. The click then leads to no
  // visible sheet, which openSheet reports as null.
  start({});
  auto screen = open();
  EXPECT_FALSE(openSheet(*screen));
}

}  // namespace
}  // namespace vt
