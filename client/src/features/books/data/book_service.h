#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "features/books/domain/atk_book.h"
#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"
#include "features/partners/domain/partner.h"
#include "platform/async/future.h"
#include "platform/utils/xlsx.h"

namespace vt {

class ProviderContainer;

// The days and key of one book's period: a month (2025-03) or a quarter
// (2025-T2).
struct BookPeriod {
  QDate first{};
  QDate last{};
  QString key{};

  // The month, or with `quarterly` the quarter that holds it.
  static BookPeriod of(int month, bool quarterly, int year);
  bool contains(const QDate& date) const { return date >= first && date <= last; }
};

// Produces a company's tax-office books for one period in the layout its
// VAT status calls for, and stores them.
class BookService {
 public:
  BookService() = delete;

  using Partners = QHash<QString, Partner>;
  using Items = QHash<QString, Item>;

  // Builds and stores one book of each kind, in the order given, from the
  // company's posted documents of the period. Waits for the office's
  // invoices list and fails with its error rather than storing a book made
  // from a list that has not arrived; fails likewise when the partners,
  // items or a store fail, keeping the books stored before.
  static Future<QList<AtkBook>> produce(ProviderContainer& container, Company company, QList<BookKind> kinds,
                                        int month, bool quarterly, int year);

  // The book's sheet over the given invoices (of both kinds; each book
  // takes its own), full for a VAT-registered company, simple otherwise.
  static XlsxSheet sheetFor(const Company& company, const QList<Invoice>& invoices, const Items& items,
                            BookKind kind, const Partners& partners);

  // The record of a produced sheet: its rows, the count of data rows (the
  // placeholder row of an empty book is none) and the sum of the total
  // column.
  static AtkBook bookFrom(const Company& company, BookKind kind, const QString& period, const XlsxSheet& sheet,
                          const QString& source = QStringLiteral("registered"));

  // The sheet of a stored book, for its download: the stored rows with row
  // numbers and zero totals as whole numbers again, in the book's layout.
  static XlsxSheet sheetOf(const AtkBook& book);
  // The same sheet made into `out` row by row.
  static void writeSheetOf(XlsxSheetSink& out, const AtkBook& book);

  // The company's documents the ledger posts (Invoice::posts) dated in the
  // period, in list order.
  static QList<Invoice> invoicesOf(const QList<Invoice>& invoices, const QString& companyId,
                                   const BookPeriod& period);
};

}  // namespace vt
