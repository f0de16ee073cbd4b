/*
 * Drives the invoices screen through its own widgets and checks the rows, the outstanding
 * subtitle, the new button and the route a click leads to. Most tests call open, which feeds a
 * fixed list through the overridden stream provider, and then settle after each action before they
 * look at the result. The last test uses a live stream and blocks the worker pool, to show that
 * long lists are sorted off the window's thread and that a late result does not replace a newer
 * list.
 */
#include "features/invoices/presentation/lists/invoices_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <utility>

#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/presentation/lists/invoice_list_model.h"
#include "platform/async/worker_thread.h"
#include "support/screen_fixture.h"
#include "ui/filter_chips.h"
#include "ui/page_header.h"

namespace vt {
namespace {

using test::company;

// VAT exempt, so the total equals `net`. The number keeps the id as it is, "s1" giving "N-s1", and
// the due date is 30 days after the invoice date.
Invoice invoice(const char* id, InvoiceKind kind, InvoiceStatus status, double net, QDate date,
                std::optional<DocType> type = std::nullopt) {
  Invoice made{.id = id,
               .companyId = "c1",
               .kind = kind,
               .number = QString("N-%1").arg(id),
               .partnerName = "Alfa",
               .date = date,
               .dueDate = date.addDays(30),
               .status = status,
               .docType = type};
  made.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = VatRate::exempt});
  return made;
}

// Holds the only thread of the worker pool until released: work sent aside
// waits meanwhile, while the window's thread goes on.
class HeldWorker {
 public:
  // The thread count is read before it is lowered to 1, so that the destructor can put it back.
  // The task started here then sits on the empty semaphore and keeps that one thread busy.
  HeldWorker() : threads_(workerPool().maxThreadCount()) {
    workerPool().setMaxThreadCount(1);
    workerPool().start([this] { gate_.acquire(); });
  }
  // The order matters: waiting before the release would never end, and the waiting task uses
  // gate_, so it must be done before the members go away.
  ~HeldWorker() {
    release();
    workerPool().waitForDone();
    workerPool().setMaxThreadCount(threads_);
  }
  // The running task holds a pointer to this object, so it must not be copied.
  HeldWorker(const HeldWorker&) = delete;
  HeldWorker& operator=(const HeldWorker&) = delete;

  void release() {
    // Only the first call opens the gate, so a test may release early and the destructor can still
    // call this.
    if (std::exchange(released_, true)) return;
    gate_.release();
  }

 private:
  int threads_;
  QSemaphore gate_;
  bool released_ = false;
};

class InvoicesScreenTest : public test::ScreenTest {
 protected:
  void open(InvoiceKind kind) {
    const QList<Invoice> all{
        invoice("s1", InvoiceKind::sale, InvoiceStatus::issued, 100, QDate(2026, 3, 1)),
        invoice("s2", InvoiceKind::sale, InvoiceStatus::draft, 40, QDate(2026, 3, 5)),
        invoice("s3", InvoiceKind::sale, InvoiceStatus::issued, 25, QDate(2026, 2, 1), DocType::saleExport),
        invoice("p1", InvoiceKind::purchase, InvoiceStatus::issued, 70, QDate(2026, 3, 2))};
    start({company("c1", "Alfa")}, {invoicesStreamProvider.overrideWithValue(all)});
    screen = std::make_unique<InvoicesScreen>(*container, *router, kind);
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  // Reads the ids from the model in row order, so the sort order is checked together with the
  // filtering.
  QStringList rows() {
    QStringList ids;
    for (int i = 0; i < screen->model().rowCount(); ++i) ids << screen->model().invoiceAt(i).id;
    return ids;
  }
  // Finds the label by the start of its text; an empty result means the header shows no
  // outstanding total.
  QString subtitle() {
    for (QLabel* label : screen->findChild<PageHeader*>()->findChildren<QLabel*>())
      if (label->text().startsWith("Outstanding")) return label->text();
    return {};
  }

  std::unique_ptr<InvoicesScreen> screen;
};

TEST_F(InvoicesScreenTest, SalesAreListedNewestFirstAndFilteredWithoutChangingTheOutstandingTotal) {
  open(InvoiceKind::sale);
  EXPECT_EQ(rows(), QStringList({"s2", "s1", "s3"}));
  const QString outstanding = subtitle();
  // 100 from s1 and 25 from s3; the draft s2 with its 40 is not counted.
  EXPECT_EQ(outstanding, QStringLiteral("Outstanding: 125,00\u00A0€"));

  screen->findChild<QLineEdit*>("invoiceSearch")->setText("n-s1");
  settle();
  EXPECT_EQ(rows(), QStringList({"s1"}));
  EXPECT_EQ(subtitle(), outstanding);
  // The search is emptied first, so that the chip alone decides the rows that follow.
  screen->findChild<QLineEdit*>("invoiceSearch")->clear();
  screen->findChild<FilterChips<InvoiceFilter>*>("invoiceStatusChips")->chips()[4]->click();
  settle();
  EXPECT_EQ(rows(), QStringList({"s2"}));
  EXPECT_EQ(subtitle(), outstanding);
}

TEST_F(InvoicesScreenTest, TheTypeChipNamesTheNewButtonAndARowOpensItsInvoice) {
  open(InvoiceKind::sale);
  auto* add = screen->findChild<QPushButton*>("invoiceNew");
  EXPECT_EQ(add->text(), "New invoice");
  auto* types = screen->findChild<ChoiceChipRow*>("invoiceTypeChips");
  // All, then the sale types in order: local, cash, export.
  const int exportChip = 3;
  EXPECT_EQ(types->chips()[exportChip]->text(), "Export sale");
  types->chips()[exportChip]->click();
  settle();
  EXPECT_EQ(add->text(), "Export sale");
  EXPECT_EQ(rows(), QStringList({"s3"}));
  // Chip 1 is the local sale. It also takes in s1 and s2, which have no type, and the button goes
  // back to its general name.
  types->chips()[1]->click();
  settle();
  EXPECT_EQ(add->text(), "New invoice");
  EXPECT_EQ(rows(), QStringList({"s2", "s1"}));

  QListView* view = screen->listView();
  const QRect first = view->visualRect(screen->model().index(0));
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the view
  // itself. Row 0 is s2 under the local filter.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
  settle();
  EXPECT_EQ(router->location(), "/sales/s2");
}

TEST_F(InvoicesScreenTest, ThePurchaseListHasNeitherSummaryInvoiceNorJournal) {
  open(InvoiceKind::purchase);
  EXPECT_EQ(rows(), QStringList({"p1"}));
  EXPECT_EQ(screen->findChild<QPushButton*>("summaryInvoice"), nullptr);
  EXPECT_EQ(screen->findChild<QWidget*>("journalSwitch"), nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("invoiceNew")->text(), "New purchase");
}

TEST_F(InvoicesScreenTest, ALongListIsSortedAsideAndTheLastListWinsOverOneStillBeingSorted) {
  StreamController<QList<Invoice>> lists({.broadcast = true});
  start({company("c1", "Alfa")}, {invoicesStreamProvider.overrideWith([&](Ref&) { return lists.stream(); })});
  screen = std::make_unique<InvoicesScreen>(*container, *router, InvoiceKind::sale);
  screen->show();
  settle();
  // A list reaches the screen through the event loop, the sorting worker
  // starts then, and its rows come back through the loop again.
  const auto finished = [this] {
    settle();
    workerPool().waitForDone();
    settle();
  };

  // Long enough to be sorted on a worker; dates out of order, a purchase mixed in.
  QList<Invoice> many;
  for (int i = 0; i < 5000; ++i)
    many.append(invoice(qPrintable(QStringLiteral("m%1").arg(i)), i == 7 ? InvoiceKind::purchase : InvoiceKind::sale,
                        InvoiceStatus::issued, 1, QDate(2020, 1, 1).addDays((i * 7919) % 5000)));
  // The raster engine fills large areas on the same pool, so nothing is
  // painted while its one thread is held.
  screen->setUpdatesEnabled(false);
  {
    HeldWorker held;
    lists.add(many);
    settle();
    EXPECT_EQ(screen->model().rowCount(), 0) << "the long list is sorted on the worker, not on the window's thread";
    held.release();
    finished();
  }
  screen->setUpdatesEnabled(true);
  ASSERT_EQ(screen->model().rowCount(), 4999);
  for (int i = 1; i < screen->model().rowCount(); ++i)
    ASSERT_GE(screen->model().invoiceAt(i - 1).date, screen->model().invoiceAt(i).date) << i;
  EXPECT_EQ(subtitle(), QStringLiteral("Outstanding: 4.999,00\u00A0€"));

  // Another long list, then at once a short one: the short one shows while
  // the long one is still being sorted, and stays when that one is done.
  screen->setUpdatesEnabled(false);
  // Lives to the end of the test, where its destructor restores the pool's thread count.
  HeldWorker held;
  // One invoice fewer than before, so this list could be told from the first by its row count if
  // it were shown.
  many.removeLast();
  lists.add(many);
  // Lets the long list reach the screen and its sorting be queued before the short one arrives;
  // otherwise there might be no older result to come in late.
  drainEvents();
  lists.add({invoice("s1", InvoiceKind::sale, InvoiceStatus::issued, 100, QDate(2026, 3, 1))});
  settle();
  // The pool's only thread is still held, so these rows cannot have come from the worker.
  EXPECT_EQ(rows(), QStringList({"s1"}));
  held.release();
  finished();
  screen->setUpdatesEnabled(true);
  // The older list's sorting has finished by now, and its 4998 sales must not have replaced the
  // single row.
  EXPECT_EQ(rows(), QStringList({"s1"}));
  EXPECT_EQ(subtitle(), QStringLiteral("Outstanding: 100,00\u00A0€"));
}

}  // namespace
}  // namespace vt
