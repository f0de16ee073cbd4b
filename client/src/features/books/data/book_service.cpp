/*
 * Turns a client's invoices into stored tax-office books and turns stored books back into sheets.
 * Producing runs from the period through the filtered invoices to a sheet, whose rows are then
 * copied into a book and stored. Writing goes the other way: the layout is rebuilt from the book's
 * kind and VAT flag, and the stored rows, header rows included, are fed into it. A stored book
 * knows only text, numbers and blanks, so the two directions must agree on which numbers were
 * whole.
 */
#include "features/books/data/book_service.h"

#include <memory>

#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/periods.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/vat/domain/atk_books.h"
#include "platform/async/first_value.h"
#include "platform/state/provider_container.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

QList<Invoice> ofKind(const QList<Invoice>& invoices, InvoiceKind kind) {
  QList<Invoice> result;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind == kind) result.append(invoice);
  }
  return result;
}

// Converts a sheet cell to what a stored book holds.
BookCell bookCell(const QVariant& value) {
  // Integers and doubles both end up as double, so 3 and 3.0 can no longer be told apart once
  // stored; writeSheetOf restores the whole numbers by their position. Only an invalid variant
  // becomes a blank, and types not listed are kept as their text.
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      return std::monostate{};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return value.toDouble();
    default:
      return value.toString();
  }
}

}  // namespace

BookPeriod BookPeriod::of(int month, bool quarterly, int year) {
  // Integer division finds the first month of the quarter: May gives (5 - 1) / 3 * 3 + 1 = 4, so
  // April. Expects a month from 1 to 12.
  const int start = quarterly ? (month - 1) / 3 * 3 + 1 : month;
  const QDate first(year, start, 1);
  // The day before the next period starts, which copes with months of different lengths: a quarter
  // from 1 April ends on 30 June, and February 2024 on the 29th.
  const QDate last = first.addMonths(quarterly ? 3 : 1).addDays(-1);
  return {first, last, quarterly ? Periods::quarterKey(first) : Periods::monthKey(first)};
}

QList<Invoice> BookService::invoicesOf(const QList<Invoice>& invoices, const QString& companyId,
                                       const BookPeriod& period) {
  QList<Invoice> result;
  for (const Invoice& invoice : invoices) {
    if (invoice.companyId != companyId) continue;
    // An invoice must both post and be dated in the period; the order of the input is kept.
    if (invoice.posts() && period.contains(invoice.date)) result.append(invoice);
  }
  return result;
}

XlsxSheet BookService::sheetFor(const Company& company, const QList<Invoice>& invoices, const Items& items,
                                BookKind kind, const Partners& partners) {
  const QList<Invoice> sales = ofKind(invoices, InvoiceKind::sale);
  const QList<Invoice> purchases = ofKind(invoices, InvoiceKind::purchase);
  // VAT registration picks the layout and kind the side. The VAT sales book is also given the
  // purchases, so they must not be filtered out before this call.
  if (company.isVatRegistered) {
    return kind == BookKind::sales ? AtkBooks::salesBook(items, partners, purchases, sales)
                                   : AtkBooks::purchaseBook(partners, purchases);
  }
  return kind == BookKind::sales ? AtkBooks::salesBookSimple(items, partners, sales)
                                 : AtkBooks::purchaseBookSimple(items, partners, purchases);
}

AtkBook BookService::bookFrom(const Company& company, BookKind kind, const QString& period, const XlsxSheet& sheet,
                              const QString& source) {
  const int totalColumn = AtkBooks::totalColumn(company.isVatRegistered, kind == BookKind::sales);
  AtkBook book;
  // Built from company, kind and period only; source and creation time play no part, so producing
  // the same book again gives the same id.
  book.id = AtkBook::idFor(company.id, kind, period);
  book.companyId = company.id;
  book.companyName = company.name;
  book.kind = kind;
  book.period = period;
  book.source = source;
  book.vat = company.isVatRegistered;
  book.createdAt = QDateTime::currentDateTime();
  double total = 0;
  for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
    const QVariantList& row = sheet.rows[r];
    BookRow stored;
    stored.reserve(row.size());
    for (const QVariant& cell : row) stored.append(bookCell(cell));
    book.rows.append(std::move(stored));
    // Every row is stored, but header rows, rows of fewer than two cells and rows whose second
    // cell is blank are neither counted nor summed.
    if (r < sheet.headerRows || row.size() < 2 || row[1].isNull()) continue;
    ++book.rowsCount;
    // Only cells held as double are summed, so a whole number stored as int in this column adds
    // nothing.
    if (totalColumn < row.size() && row[totalColumn].typeId() == QMetaType::Double) {
      total += row[totalColumn].toDouble();
    }
  }
  // Applied once to the finished sum rather than to each row.
  book.total = cents(total);
  return book;
}

XlsxSheet BookService::sheetOf(const AtkBook& book) {
  return heldSheet([&book](XlsxSheetSink& out) { writeSheetOf(out, book); });
}

void BookService::writeSheetOf(XlsxSheetSink& out, const AtkBook& book) {
  const bool sales = book.kind == BookKind::sales;
  // Called with empty lists just to obtain the layout. It follows the VAT flag stored with the
  // book, so a later change in the company's registration does not alter an older book's columns.
  XlsxSheet sheet = book.vat ? (sales ? AtkBooks::salesBook({}, {}, {}, {}) : AtkBooks::purchaseBook({}, {}))
                             : (sales ? AtkBooks::salesBookSimple({}, {}, {}) : AtkBooks::purchaseBookSimple({}, {}, {}));
  // The stored rows already contain the headers; keeping the layout's own would write them twice.
  sheet.rows.clear();
  out.beginSheet(sheet);
  for (qsizetype r = 0; r < book.rows.size(); ++r) {
    QVariantList row;
    row.reserve(book.rows[r].size());
    for (qsizetype c = 0; c < book.rows[r].size(); ++c) {
      const BookCell& cell = book.rows[r][c];
      if (const auto* text = std::get_if<QString>(&cell)) {
        row.append(*text);
      } else if (const auto* number = std::get_if<double>(&cell)) {
        // Row numbers, and the zero total of an empty simple book, are the
        // only whole numbers a book holds; amounts of zero are blank.
        const bool whole = r >= sheet.headerRows && (c == 0 || *number == 0.0);
        // In a data row, 3.0 in the first column goes out as the integer 3, while 12.5 in an
        // amount column stays a double.
        row.append(whole ? QVariant(qRound(*number)) : QVariant(*number));
      } else {
        // Keeps the blank's place so that later cells stay in their columns.
        row.append(QVariant());
      }
    }
    out.addRow(row);
  }
}

// Company and kinds are taken by value because the coroutine uses them after its awaits; the
// container is a reference and must outlive the call. A period without invoices still yields a
// book.
Future<QList<AtkBook>> BookService::produce(ProviderContainer& container, Company company, QList<BookKind> kinds,
                                            int month, bool quarterly, int year) {
  Future<QList<Invoice>> invoicesRead = container.readFuture(firmInvoicesProvider);
  const QList<Invoice> all = co_await invoicesRead;
  const BookPeriod period = BookPeriod::of(month, quarterly, year);
  const QList<Invoice> invoices = invoicesOf(all, company.id, period);

  const std::shared_ptr<EntityRepository<Partner>> partnersRepository =
      container.read(partnersRepositoryProvider);
  Future<QList<Partner>> partnersRead = firstValue(partnersRepository->watch(company.id));
  const QList<Partner> partnerList = co_await partnersRead;
  Partners partners;
  for (const Partner& partner : partnerList) partners.insert(partner.id, partner);

  const std::shared_ptr<ItemsRepository> itemsRepository = container.read(itemsRepositoryProvider);
  Future<QList<Item>> itemsRead = firstValue(itemsRepository->watch(company.id));
  const QList<Item> itemList = co_await itemsRead;
  Items items;
  for (const Item& item : itemList) items.insert(item.id, item);

  const std::shared_ptr<EntityRepository<AtkBook>> books = container.read(booksRepositoryProvider);
  QList<AtkBook> produced;
  for (BookKind kind : kinds) {
    const AtkBook book = bookFrom(company, kind, period.key, sheetFor(company, invoices, items, kind, partners));
    Future<void> stored = books->upsert(book);
    // Books are stored one after another, and nothing here undoes those already stored if a later
    // one fails.
    co_await stored;
    produced.append(book);
  }
  co_return produced;
}

}  // namespace vt
