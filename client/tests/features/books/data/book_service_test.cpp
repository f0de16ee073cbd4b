/*
 * Checks how invoices become a stored tax book: the period is worked out, invoices are filtered by
 * it, a sheet is laid out, and the sheet is turned into a book record. The first tests call those
 * steps directly with fixed invoices. The produce tests run the whole path in a provider container
 * whose invoice stream is fed by hand, so they can look at the store before the invoices arrive,
 * after they arrive and after an error. One repository outlives the containers in a test, which is
 * how a second run is compared with what the first one stored.
 */
#include "features/books/data/book_service.h"

#include <gtest/gtest.h>

#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/data/local_books_repository.h"
#include "features/items/data/items_codec.h"
#include "features/items/data/local_items_repository.h"
#include "features/partners/data/partners_codec.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"
#include "platform/state/state.h"
#include "support/failing_repository.h"

namespace vt {
namespace {

// Quantity is 1, so the net equals price. The number comes from the date, so two invoices of the
// same day share it. The VAT rate stays at the line's default, which the totals below show to be
// 18%.
Invoice issued(InvoiceKind kind, const QDate& date, double price,
               InvoiceStatus status = InvoiceStatus::issued, const QString& companyId = "c1") {
  Invoice invoice;
  invoice.companyId = companyId;
  invoice.kind = kind;
  invoice.number = "N-" + date.toString(Qt::ISODate);
  invoice.partnerName = "Alfa";
  invoice.date = date;
  invoice.status = status;
  InvoiceLine line;
  line.quantity = 1;
  line.unitPrice = price;
  invoice.lines = {line};
  return invoice;
}

// The id matches the default companyId of issued(), so those invoices belong to this company.
Company company(bool vat) {
  Company result;
  result.id = "c1";
  result.name = "Nova Trade";
  result.isVatRegistered = vat;
  return result;
}

TEST(BookServicePeriods, QuarterHoldsItsLastDayAndNoDraft) {
  // With the quarter flag set, any month of the quarter will do: May gives April to June, keyed
  // T2.
  const BookPeriod quarter = BookPeriod::of(5, true, 2025);
  EXPECT_EQ(quarter.key, "2025-T2");
  EXPECT_EQ(quarter.first, QDate(2025, 4, 1));
  EXPECT_EQ(quarter.last, QDate(2025, 6, 30));
  const BookPeriod may = BookPeriod::of(5, false, 2025);
  EXPECT_EQ(may.key, "2025-05");
  EXPECT_EQ(may.last, QDate(2025, 5, 31));

  // The first invoice sits on the quarter's last day and is the one kept. The others each miss on
  // one point: a day too late, a draft, cancelled, or another company's.
  const QList<Invoice> invoices{
      issued(InvoiceKind::sale, QDate(2025, 6, 30), 10), issued(InvoiceKind::sale, QDate(2025, 7, 1), 10),
      issued(InvoiceKind::sale, QDate(2025, 4, 1), 10, InvoiceStatus::draft),
      issued(InvoiceKind::sale, QDate(2025, 4, 1), 10, InvoiceStatus::cancelled),
      issued(InvoiceKind::sale, QDate(2025, 4, 1), 10, InvoiceStatus::paid, "c2")};
  const QList<Invoice> kept = BookService::invoicesOf(invoices, "c1", quarter);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept[0].date, QDate(2025, 6, 30));
}

TEST(BookServiceRecords, CountDataRowsAndSumTheTotalColumn) {
  const QList<Invoice> invoices{issued(InvoiceKind::sale, QDate(2025, 3, 3), 100),
                                issued(InvoiceKind::sale, QDate(2025, 3, 4), 50),
                                issued(InvoiceKind::purchase, QDate(2025, 3, 4), 70)};
  struct Case {
    bool vat;
    BookKind kind;
    QList<Invoice> invoices;
    int rows;
    double total;
  };
  // For a VAT company the total is the VAT: (100 + 50) * 0.18 = 27 and 70 * 0.18 = 12.6. Without
  // VAT it is the gross amount: 150 * 1.18 = 177 and 70 * 1.18 = 82.6. A book without invoices
  // counts no rows and totals 0.
  const Case cases[] = {
      {true, BookKind::sales, invoices, 2, 27.0},  {true, BookKind::purchases, invoices, 1, 12.6},
      {false, BookKind::sales, invoices, 2, 177.0}, {false, BookKind::purchases, invoices, 1, 82.6},
      {true, BookKind::sales, {}, 0, 0.0},         {false, BookKind::purchases, {}, 0, 0.0},
  };
  for (const Case& c : cases) {
    const Company owner = company(c.vat);
    // The same mixed list goes in for both kinds; sheetFor picks the sales or the purchases
    // itself.
    const XlsxSheet sheet = BookService::sheetFor(owner, c.invoices, {}, c.kind, {});
    const AtkBook book = BookService::bookFrom(owner, c.kind, "2025-03", sheet);
    EXPECT_EQ(book.id, "c1:" + toName(c.kind) + ":2025-03");
    EXPECT_EQ(book.rowsCount, c.rows);
    EXPECT_DOUBLE_EQ(book.total, c.total);
    EXPECT_EQ(book.vat, c.vat);
    // The record keeps the sheet's rows one for one, while rowsCount above counts just the invoice
    // rows.
    EXPECT_EQ(book.rows.size(), sheet.rows.size());
    // A stored book downloads as the sheet it was made from.
    EXPECT_EQ(BookService::sheetOf(book), sheet);
  }
}

// The office's invoices arrive when the test says.
struct Office {
  // Every call makes a container with fresh provider state over the same invoice stream and the
  // same book store. The override captures this, so the Office must outlive its containers; the
  // tests declare it first.
  std::unique_ptr<ProviderContainer> container() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        firmInvoicesProvider.overrideWith([this](Ref&) { return invoices.stream(); }),
        partnersRepositoryProvider.overrideWithValue(std::static_pointer_cast<EntityRepository<Partner>>(
            std::make_shared<LocalEntityRepository<Partner>>(std::make_shared<PartnerCodec>()))),
        itemsRepositoryProvider.overrideWithValue(std::shared_ptr<ItemsRepository>(
            std::make_shared<LocalItemsRepository>(std::make_shared<ItemCodec>(), QList<Item>{}))),
        booksRepositoryProvider.overrideWithValue(std::static_pointer_cast<BooksRepository>(books)),
    });
  }

  // The list arrives through the event loop, so the events are drained before returning; if
  // nothing is delivered the result is empty. The callback writes into rows by reference, so the
  // subscription is declared after it and destroyed first.
  QList<AtkBook> stored() const {
    QList<AtkBook> rows;
    const Subscription reading = books->watch("c1").listen([&rows](const QList<AtkBook>& list) { rows = list; });
    drainEvents();
    return rows;
  }

  // Broadcast, because the containers of one test listen to it side by side. A container that
  // starts listening later does not get the earlier list, which keeps the second produce below
  // waiting.
  StreamController<QList<Invoice>> invoices{StreamControllerOptions{.broadcast = true}};
  using Books = test::FailingLocalRepository<AtkBook, AtkBookCodec, LocalBooksRepository>;
  std::shared_ptr<Books> books = std::make_shared<Books>();
};

TEST(BookServiceProduce, NeverStoresABookMadeBeforeTheInvoicesArrive) {
  Office office;
  auto container = office.container();
  const QList<Invoice> march{issued(InvoiceKind::sale, QDate(2025, 3, 3), 100)};
  Future<QList<AtkBook>> first = BookService::produce(*container, company(true), {BookKind::sales}, 3, false, 2025);
  // Gives produce every chance to finish early; it must still be waiting, with nothing stored.
  drainEvents();
  EXPECT_FALSE(first.isCompleted());
  EXPECT_TRUE(office.stored().isEmpty());
  office.invoices.add(march);
  ASSERT_EQ(waitFor(first).size(), 1);
  ASSERT_EQ(office.stored().value(0).rowsCount, 1);

  // The invoices start loading again (another office company arrived) and
  // then fail: the stored book stays as it was.
  auto reloaded = office.container();
  // Purchases come first here, so a book stored too early would show up as a second record, and an
  // early sales book would replace the stored one with 0 rows.
  Future<QList<AtkBook>> second =
      BookService::produce(*reloaded, company(true), {BookKind::purchases, BookKind::sales}, 3, false, 2025);
  drainEvents();
  EXPECT_FALSE(second.isCompleted());
  EXPECT_EQ(office.stored().size(), 1);
  office.invoices.addError(std::make_exception_ptr(std::runtime_error("offline")));
  EXPECT_THROW(waitFor(second), std::runtime_error);
  // The error reached the caller before either kind was stored: there is still one book, with its
  // one row.
  ASSERT_EQ(office.stored().size(), 1);
  EXPECT_EQ(office.stored()[0].rowsCount, 1);
}

TEST(BookServiceProduce, StoresEachKindInOrderAndStopsAtAFailedStore) {
  Office office;
  auto container = office.container();
  Future<QList<AtkBook>> produced =
      BookService::produce(*container, company(false), {BookKind::purchases, BookKind::sales}, 5, true, 2025);
  // Lets produce start listening before the list is added, since a list sent earlier would be
  // missed.
  drainEvents();
  office.invoices.add({issued(InvoiceKind::purchase, QDate(2025, 6, 30), 10)});
  const QList<AtkBook> books = waitFor(produced);
  ASSERT_EQ(books.size(), 2);
  EXPECT_EQ(books[0].id, "c1:purchases:2025-T2");
  EXPECT_EQ(books[0].rowsCount, 1);
  EXPECT_FALSE(books[0].vat);
  // There are no sales in the quarter, yet the sales book is produced, with no rows.
  EXPECT_EQ(books[1].rowsCount, 0);

  // The container already holds the invoices, so this run goes straight to the store, and its
  // error comes out of the future.
  office.books->failing = true;
  Future<QList<AtkBook>> failed = BookService::produce(*container, company(false), {BookKind::sales}, 5, true, 2025);
  EXPECT_THROW(waitFor(failed), std::runtime_error);
}

}  // namespace
}  // namespace vt
