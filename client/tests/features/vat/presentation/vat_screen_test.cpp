/*
 * Drives the VAT screen through its widgets, with the company, invoices and save dialog replaced
 * by provider overrides. The fixture's open() builds a fresh window and screen for a given
 * "today", and the tests then find labels, tiles and buttons by object name and compare their text
 * and visibility. They cover the period chosen at opening, the result tile, the turnover warning
 * outside VAT, loading and failure of the invoice stream, and saving a book. settle() has to run
 * after a click or a stream event before the screen is read.
 */
#include "features/vat/presentation/vat_screen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/vat/presentation/vat_book_rows.h"
#include "platform/async/stream.h"
#include "platform/utils/money_format.h"
#include "support/screen_fixture.h"
#include "ui/file_choosers.h"
#include "ui/stat_tile.h"

namespace vt::test {
namespace {

// The amount is the net of a single line, so at the default rate 1000 gives 180 of VAT. The number
// depends on the kind alone, so two sales share "F-1" and tests tell them apart by date.
Invoice invoice(InvoiceKind kind, const QDate& date, double net, VatRate rate = VatRate::standard,
                InvoiceStatus status = InvoiceStatus::issued) {
  return Invoice{.companyId = "c1",
                 .kind = kind,
                 .number = kind == InvoiceKind::sale ? "F-1" : "B-1",
                 .partnerName = "Drini SH.P.K.",
                 .date = date,
                 .status = status,
                 .lines = {InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = rate}}};
}

class VatScreenTest : public ScreenTest {
 protected:
  // The company "c1", its invoices from `invoices` (a list, or a stream the
  // test feeds), and no partners or items.
  void open(bool vatRegistered, std::function<Stream<QList<Invoice>>()> invoices, QDate today) {
    Company company = test::company("c1", "Nova Trade SH.P.K.");
    company.isVatRegistered = vatRegistered;
    start({company},
          {selectedCompanyProvider.overrideWithValue(company),
           invoicesStreamProvider.overrideWith([invoices](Ref&) { return invoices(); }),
           partnersStreamProvider.overrideWithValue({}), itemsStreamProvider.overrideWithValue({}),
           saveFileChooserProvider.overrideWithValue(SaveFileChooser([this](QWidget*, const QString&, DownloadKind) {
             return Future<std::optional<QString>>::value(savePath);
           }))});
    // Assigning a new window deletes the one from an earlier open(), which lets tests call open()
    // in a loop. Pointers to widgets of the earlier screen must not be used after that.
    window = std::make_unique<QWidget>();
    screen = new VatScreen(*container, today, window.get());
    window->resize(1280, 900);
    screen->resize(1280, 900);
    window->show();
    settle();
  }

  void open(bool vatRegistered, QList<Invoice> invoices, QDate today) {
    open(
        vatRegistered, [invoices] { return Stream<QList<Invoice>>::value(invoices); }, today);
  }

  // Visibility is asked relative to the screen, so a widget counts as hidden when it or a parent
  // below the screen is hidden. Several widgets may carry the same name; one visible match is
  // enough.
  bool shown(const char* name) const {
    for (QWidget* widget : screen->findChildren<QWidget*>(name)) {
      if (widget->isVisibleTo(screen)) return true;
    }
    return false;
  }

  // Finds hidden labels too, and the label must exist, since the result is dereferenced unchecked.
  QString text(const char* name) const { return screen->findChild<QLabel*>(name)->text(); }

  // Skips hidden buttons of the same name and returns null when none is visible, which the loading
  // test relies on.
  QPushButton* button(const char* name) const {
    for (QPushButton* each : screen->findChildren<QPushButton*>(name)) {
      if (each->isVisibleTo(screen)) return each;
    }
    return nullptr;
  }

  // Searches from the window rather than the screen, so bars placed outside the screen are found
  // as well.
  QStringList snackBars() const {
    QStringList texts;
    for (auto* bar : window->findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
    return texts;
  }

  // What the replaced save dialog answers; empty means the user cancelled.
  std::optional<QString> savePath;
  std::unique_ptr<QWidget> window;
  VatScreen* screen = nullptr;
};

// The month before today is shown, across the turn of the year. Output VAT is 1000 × 0.18 = 180
// and input VAT 100 × 0.08 = 8, leaving 172; the draft and the January sale add nothing.
TEST_F(VatScreenTest, OpenedInJanuaryShowsDecemberItsDeadlineAndItsBooks) {
  open(true,
       {invoice(InvoiceKind::sale, QDate(2024, 12, 31), 1000), invoice(InvoiceKind::sale, QDate(2025, 1, 2), 500),
        invoice(InvoiceKind::sale, QDate(2024, 12, 3), 700, VatRate::standard, InvoiceStatus::draft),
        invoice(InvoiceKind::purchase, QDate(2024, 12, 1), 100, VatRate::reduced)},
       QDate(2025, 1, 15));
  EXPECT_EQ(screen->shownMonth(), QDate(2024, 12, 1));
  EXPECT_EQ(text("vatDeadline"), "TV · 20.01.2025");
  EXPECT_EQ(screen->findChild<StatTile*>("vatOutputTile")->valueLabel()->text(), formatMoney(180));
  EXPECT_EQ(screen->findChild<StatTile*>("vatInputTile")->valueLabel()->text(), formatMoney(8));
  EXPECT_EQ(screen->findChild<StatTile*>("vatResultTile")->valueLabel()->text(), formatMoney(172));

  // One list: the sales title, the issued sale of December, the purchase
  // title and the purchase.
  auto* list = screen->findChild<QListView*>("vatBooks");
  ASSERT_NE(list, nullptr);
  const auto* rows = qobject_cast<const VatBookRows*>(list->model());
  ASSERT_EQ(rows->rowCount(), 4);
  // Title rows take indexes too: 0 and 2 are titles, 1 is the sale and 3 the purchase.
  EXPECT_EQ(rows->invoiceAt(1).date, QDate(2024, 12, 31));
  EXPECT_TRUE(rows->rowAt(3).purchase);
  EXPECT_TRUE(shown("salesBookTitle"));
  EXPECT_TRUE(shown("purchasesXlsx"));
}

// With sales of 100 and purchases of 400 the result is 18 − 72 = −54, shown as a credit of 54
// without the sign. Exactly zero still reads as payable.
TEST_F(VatScreenTest, TheResultTileReadsPayableOrCreditUnsigned) {
  struct Case {
    double sales;
    double purchases;
    const char* label;
    double shown;
  };
  for (const Case& c : {Case{100, 400, "VAT credit carried forward", 54}, Case{100, 100, "VAT payable", 0},
                        Case{1000, 100, "VAT payable", 162}}) {
    open(true, {invoice(InvoiceKind::sale, QDate(2025, 3, 3), c.sales), invoice(InvoiceKind::purchase, QDate(2025, 3, 4), c.purchases)},
         QDate(2025, 4, 10));
    auto* tile = screen->findChild<StatTile*>("vatResultTile");
    QStringList labels;
    for (QLabel* each : tile->findChildren<QLabel*>()) labels << each->text().toLower();
    // Both sides are lowercased, so the letter case the tile uses for its label does not matter.
    EXPECT_TRUE(labels.contains(QString::fromUtf8(c.label).toLower())) << c.label;
    EXPECT_EQ(tile->valueLabel()->text(), formatMoney(c.shown)) << c.label;
  }
}

// The two figures cover different periods: the quarter is the last finished one, while turnover
// runs over the year of today. The 5000 of November 2024 therefore counts in the quarter's sales
// book but not in the turnover, and the cancelled 9000 counts in neither. The warning needs more
// than 30,000; the exact amount does not raise it.
TEST_F(VatScreenTest, OutsideVatOpenedInJanuaryShowsTheFourthQuarterAndWarnsAboveTheThreshold) {
  struct Case {
    double turnover;
    bool warned;
  };
  for (const Case& c : {Case{30000.00, false}, Case{30000.01, true}}) {
    open(false,
         {invoice(InvoiceKind::sale, QDate(2025, 1, 3), c.turnover, VatRate::exempt),
          invoice(InvoiceKind::sale, QDate(2024, 11, 3), 5000, VatRate::exempt),
          invoice(InvoiceKind::sale, QDate(2025, 1, 4), 9000, VatRate::exempt, InvoiceStatus::cancelled)},
         QDate(2025, 1, 15));
    EXPECT_EQ(screen->shownQuarter(), QDate(2024, 10, 1));
    EXPECT_TRUE(shown("vatQuarter"));
    EXPECT_FALSE(shown("vatMonth"));
    EXPECT_EQ(text("vatTurnover"), "Turnover this year: " + formatMoney(c.turnover));
    EXPECT_EQ(shown("vatThresholdWarning"), c.warned) << c.turnover;
    EXPECT_EQ(text("vatQuarterLabel"), "Quarter T4-2024 · 01.10.2024 – 31.12.2024");
    EXPECT_EQ(button("vatQuarterSales")->text(), "Sales book · 1 · Excel");
  }
  // The quarter steps back over the year.
  for (int i = 0; i < 4; ++i) screen->findChild<QToolButton*>("vatQuarterBack")->click();
  settle();
  // Four steps back from T4-2024 pass T3, T2 and T1 and end in T4 of the year before.
  EXPECT_EQ(text("vatQuarterLabel"), "Quarter T4-2023 · 01.10.2023 – 31.12.2023");
}

// An error before any data replaces the month with the failure view, whereas an error after data
// leaves the loaded month on screen.
TEST_F(VatScreenTest, LoadingFailureRetryAndALaterFailureThatKeepsTheList) {
  StreamController<QList<Invoice>> invoices{StreamControllerOptions{.broadcast = true}};
  int reads = 0;
  open(
      true,
      [&] {
        // Counts how often the provider asks for the stream, which is how the test sees that retry
        // subscribes anew.
        ++reads;
        return invoices.stream();
      },
      QDate(2025, 4, 10));
  EXPECT_TRUE(shown("vatLoading"));
  EXPECT_FALSE(shown("vatMonth"));
  EXPECT_EQ(button("salesXlsx"), nullptr);  // no download while loading

  invoices.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  EXPECT_TRUE(shown("vatFailed"));
  EXPECT_FALSE(shown("vatLoading"));
  EXPECT_FALSE(shown("vatMonth"));
  // Taken just before the click, so that only reads caused by the retry can raise the count.
  const int before = reads;
  button("errorRetry")->click();
  settle();
  EXPECT_GT(reads, before);

  invoices.add({invoice(InvoiceKind::sale, QDate(2025, 3, 3), 100)});
  settle();
  EXPECT_TRUE(shown("vatMonth"));
  invoices.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  EXPECT_FALSE(shown("vatFailed"));
  EXPECT_TRUE(shown("vatMonth"));
  EXPECT_EQ(screen->findChild<StatTile*>("vatOutputTile")->valueLabel()->text(), formatMoney(18));
}

TEST_F(VatScreenTest, DownloadTellsSavedFailedAndNothingOnCancel) {
  open(true, {invoice(InvoiceKind::sale, QDate(2025, 3, 3), 100)}, QDate(2025, 4, 10));
  savePath = std::nullopt;  // the user cancels
  button("salesCsv")->click();
  settle();
  EXPECT_TRUE(snackBars().isEmpty());

  QTemporaryDir folder;
  // The folder "missing" is never created, so opening the file for writing fails.
  savePath = folder.filePath("missing/book.csv");
  button("salesCsv")->click();
  settle();
  ASSERT_FALSE(snackBars().isEmpty());
  EXPECT_TRUE(snackBars().last().startsWith("The file could not be saved. ")) << snackBars().last().toStdString();

  savePath = folder.filePath("book.csv");
  button("salesCsv")->click();
  settle();
  // The message names the book's own file name, not the chosen "book.csv". The list is searched as
  // a whole because the bar of the earlier failure may still be there.
  EXPECT_TRUE(snackBars().contains("Downloaded Libri-i-Shitjes-2025-03.csv")) << snackBars().join(" | ").toStdString();
  QFile saved(*savePath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The CSV must start with the UTF-8 byte order mark, by which spreadsheet programs recognise the
  // encoding of letters such as ë.
  EXPECT_TRUE(saved.readAll().startsWith("\xEF\xBB\xBF"));
}

}  // namespace
}  // namespace vt::test
