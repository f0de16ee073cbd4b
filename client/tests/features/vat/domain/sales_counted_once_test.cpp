#include <gtest/gtest.h>

#include <QHash>

#include "features/books/data/book_service.h"
#include "features/declarations/domain/declaration_builder.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/vat/domain/vat_quarter.h"
#include "features/vat/domain/vat_return.h"
#include "platform/utils/money_format.h"
#include "support/typed_document.h"

namespace vt {
namespace {

using Boxes = QList<std::pair<QString, double>>;

Company company(bool vat) {
  Company result;
  result.id = QStringLiteral("c1");
  result.name = QStringLiteral("Arta");
  result.isVatRegistered = vat;
  return result;
}

Invoice document(const char* number, DocType type, double quantity, double price, VatRate rate,
                 Json extra = Json::object()) {
  return test::typedDocument(number, type, quantity, price, rate, std::move(extra));
}

Invoice proforma(double price, VatRate rate) {
  Invoice offer = document("PF-1", DocType::saleLocal, 1, price, rate);
  offer.intro = QStringLiteral("PRO-FATURË / OFERTË");
  return offer;
}

// Every account's credits less its debits over the entries the ledger posts
// for the documents.
QHash<QString, double> ledger(const QList<Invoice>& invoices) {
  QHash<QString, double> balance;
  for (const Invoice& invoice : invoices) {
    const std::optional<JournalEntry> entry = posting::forInvoice(invoice);
    if (!entry) continue;
    for (const JournalLine& line : entry->lines)
      balance[line.account] = cents(balance.value(line.account) + line.credit - line.debit);
  }
  return balance;
}

// The TV form of March 2025 of a VAT-registered company.
Declaration marchTv(const QList<Invoice>& month) {
  return DeclarationBuilder::build(DeclarationBuilder::Input{
      .company = company(true), .invoices = month, .type = DeclarationType::tv, .year = 2025, .month = 3});
}

double revenue(const QHash<QString, double>& balance) {
  double sum = 0;
  for (auto it = balance.begin(); it != balance.end(); ++it)
    if (it.key().startsWith(u'7')) sum += it.value();
  return cents(sum);
}

// The book's data rows and the sums of some of its columns (0 = A).
struct BookSums {
  int rows = 0;
  QHash<int, double> columns;
};

BookSums sums(const XlsxSheet& sheet, std::initializer_list<int> columns) {
  BookSums result;
  for (qsizetype r = sheet.headerRows; r < sheet.rows.size(); ++r) {
    ++result.rows;
    for (int column : columns)
      result.columns[column] = cents(result.columns.value(column) + sheet.rows[r].value(column).toDouble());
  }
  return result;
}

// A month of a VAT-registered company: a delivery note and the invoice made
// from it, a pro forma, an exempt sale, a credit note, a reverse-charge
// purchase, a purchase whose VAT is not deductible and one whose VAT is.
// The sale delivered and then invoiced counts once, the pro forma not at all:
// the return, the tax office's books and the TV form agree with the ledger.
TEST(SalesCountedOnce, AVatMonthAgreesWithTheLedgerInTheReturnTheBooksAndTheForm) {
  const QList<Invoice> month{
      document("FD-1", DocType::deliveryNote, 10, 100, VatRate::exempt, Json{{"invoiceId", "F-1"}}),
      document("F-1", DocType::saleLocal, 10, 100, VatRate::standard, Json{{"deliveryNoteId", "FD-1"}}),
      proforma(70, VatRate::standard),
      document("F-2", DocType::saleLocal, 1, 250, VatRate::exempt),
      document("NKR-1", DocType::creditNote, -1, 50, VatRate::standard),
      document("NK-1", DocType::reverseCharge, 1, 300, VatRate::standard),
      document("BSH-1", DocType::purchaseExpense, 1, 200, VatRate::standard, Json{{"vat_deductible", false}}),
      document("B-1", DocType::purchaseLocal, 1, 100, VatRate::standard),
  };

  const VatReturn vat = VatReturn::forMonth(month, QDate(2025, 3, 1));
  const QHash<QString, double> books = ledger(month);
  EXPECT_DOUBLE_EQ(revenue(books), 1200.0);
  EXPECT_DOUBLE_EQ(cents(vat.salesStandard + vat.salesReduced + vat.salesExempt), revenue(books));
  EXPECT_DOUBLE_EQ(vat.salesStandard, 950.0);
  EXPECT_DOUBLE_EQ(vat.salesExempt, 250.0);
  EXPECT_DOUBLE_EQ(vat.outputVat, books.value(QStringLiteral("2100")));
  EXPECT_DOUBLE_EQ(vat.outputVat, 171.0);
  EXPECT_DOUBLE_EQ(vat.inputVat, -books.value(QStringLiteral("1400")));
  EXPECT_DOUBLE_EQ(vat.inputVat, 18.0);
  // The non-deductible purchase is filed where the purchase book files it
  // ([33], at its gross), not among the purchases at 18 %.
  EXPECT_DOUBLE_EQ(vat.purchasesStandard, 100.0);
  EXPECT_DOUBLE_EQ(vat.purchasesExempt, 236.0);
  EXPECT_DOUBLE_EQ(vat.reverseChargeVat, 54.0);
  EXPECT_EQ(vat.sales.size(), 3);

  // The books as an office produces them for the month.
  enum Column { G = 6, I = 8, K = 10, L = 11, M = 12, Q = 16, R = 17, S = 18, W = 22, X = 23, AC = 28 };
  const QList<Invoice> filed = BookService::invoicesOf(month, QStringLiteral("c1"), BookPeriod::of(3, false, 2025));
  const BookSums sales =
      sums(BookService::sheetFor(company(true), filed, {}, BookKind::sales, {}), {G, K, L, M, Q, R, S, W, X});
  EXPECT_EQ(sales.rows, 4);  // three sales, then the reverse-charge purchase
  EXPECT_DOUBLE_EQ(sales.columns[M], vat.salesStandard);
  EXPECT_DOUBLE_EQ(sales.columns[S], vat.salesReduced);
  EXPECT_DOUBLE_EQ(cents(sales.columns[G] + sales.columns[K] + sales.columns[L]), vat.salesExempt);
  EXPECT_DOUBLE_EQ(cents(sales.columns[Q] * 0.18), vat.reverseChargeVat);
  EXPECT_DOUBLE_EQ(cents(sales.columns[R] + sales.columns[W]), cents(vat.outputVat + vat.reverseChargeVat));
  EXPECT_DOUBLE_EQ(sales.columns[X], cents(vat.outputVat + vat.reverseChargeVat));
  const BookSums purchases =
      sums(BookService::sheetFor(company(true), filed, {}, BookKind::purchases, {}), {I, M, AC});
  EXPECT_EQ(purchases.rows, 3);
  EXPECT_DOUBLE_EQ(purchases.columns[M], 100.0);
  EXPECT_DOUBLE_EQ(purchases.columns[I], vat.purchasesExempt);
  EXPECT_DOUBLE_EQ(purchases.columns[M], vat.purchasesStandard);
  EXPECT_DOUBLE_EQ(purchases.columns[AC], cents(vat.inputVat + vat.reverseChargeVat));

  const Declaration tv = marchTv(month);
  EXPECT_EQ(tv.boxes, (Boxes{{"Shitjet 18 %", 950},
                             {"TVSH 18 %", 171},
                             {"Shitjet 8 %", 0},
                             {"TVSH 8 %", 0},
                             {"Shitjet e liruara", 250},
                             {"Blerjet 18 %", 100},
                             {"Blerjet 8 %", 0},
                             {"Blerjet e liruara", 236},
                             {"TVSH e zbritshme", 18},
                             {"Ngarkesa e kundërt", 54},
                             {"TVSH për pagesë / (kredi)", 153}}));
  EXPECT_DOUBLE_EQ(tv.total, vat.payable());
}

// Documents whose every line's VAT lies on a half cent (1.25 at 18 % is
// 0.225) or below a cent (0.06 at 8 %): the document's VAT is the sum of its
// lines' VAT, as the ledger posts it, never 18 % of its summed nets. The
// books' VAT columns, the TV boxes, the return and accounts 2100 and 1400
// agree to the cent, and the form's payable is the sum of its own boxes.
TEST(SalesCountedOnce, VatTiedAtTheHalfCentIsOneFigurePerDocumentEverywhere) {
  const auto threeLines = [](const char* number, DocType type, double price, VatRate rate) {
    Invoice invoice = document(number, type, 1, price, rate);
    invoice.lines.push_back(invoice.lines.front().copyWith({.description = "y"}));
    invoice.lines.push_back(invoice.lines.front().copyWith({.description = "z"}));
    return invoice;
  };
  const QList<Invoice> month{
      threeLines("F-1", DocType::saleLocal, 1.25, VatRate::standard),
      threeLines("F-2", DocType::saleLocal, 1.25, VatRate::standard),
      threeLines("F-3", DocType::saleLocal, 0.06, VatRate::reduced),
      threeLines("B-1", DocType::purchaseLocal, 1.25, VatRate::standard),
      threeLines("B-2", DocType::purchaseLocal, 0.06, VatRate::reduced),
      document("NK-1", DocType::reverseCharge, 1, 1.25, VatRate::standard),
      document("NK-2", DocType::reverseCharge, 1, 1.25, VatRate::standard),
  };
  const VatReturn vat = VatReturn::forMonth(month, QDate(2025, 3, 1));
  const QHash<QString, double> books = ledger(month);
  EXPECT_DOUBLE_EQ(books.value(QStringLiteral("2100")), 1.38);
  EXPECT_DOUBLE_EQ(-books.value(QStringLiteral("1400")), 0.69);
  EXPECT_DOUBLE_EQ(vat.outputVat, books.value(QStringLiteral("2100")));
  EXPECT_DOUBLE_EQ(vat.outputVatStandard, 1.38);
  EXPECT_DOUBLE_EQ(vat.outputVatReduced, 0.0);
  EXPECT_DOUBLE_EQ(vat.inputVat, -books.value(QStringLiteral("1400")));
  EXPECT_DOUBLE_EQ(vat.reverseChargeVat, 0.46);

  enum Column { Q = 16, R = 17, S = 18, W = 22, X = 23, AB = 27, AC = 28 };
  const QList<Invoice> filed = BookService::invoicesOf(month, QStringLiteral("c1"), BookPeriod::of(3, false, 2025));
  const BookSums sales = sums(BookService::sheetFor(company(true), filed, {}, BookKind::sales, {}), {Q, R, W, X});
  EXPECT_DOUBLE_EQ(cents(sales.columns[R] + sales.columns[W]), cents(vat.outputVat + vat.reverseChargeVat));
  EXPECT_DOUBLE_EQ(sales.columns[W], vat.outputVatReduced);
  EXPECT_DOUBLE_EQ(sales.columns[X], cents(vat.outputVat + vat.reverseChargeVat));
  const BookSums purchases =
      sums(BookService::sheetFor(company(true), filed, {}, BookKind::purchases, {}), {S, AB, AC});
  EXPECT_DOUBLE_EQ(purchases.columns[S], cents(0.69 + vat.reverseChargeVat));
  EXPECT_DOUBLE_EQ(purchases.columns[AB], 0.0);
  EXPECT_DOUBLE_EQ(purchases.columns[AC], cents(vat.inputVat + vat.reverseChargeVat));

  const Declaration tv = marchTv(month);
  QHash<QString, double> box;
  for (const auto& [name, value] : tv.boxes) box[name] = value;
  EXPECT_DOUBLE_EQ(cents(box["TVSH 18 %"] + box["TVSH 8 %"]), books.value(QStringLiteral("2100")));
  EXPECT_DOUBLE_EQ(box["TVSH e zbritshme"], -books.value(QStringLiteral("1400")));
  EXPECT_DOUBLE_EQ(box["Ngarkesa e kundërt"], vat.reverseChargeVat);
  EXPECT_DOUBLE_EQ(box["TVSH për pagesë / (kredi)"],
                   cents(box["TVSH 18 %"] + box["TVSH 8 %"] - box["TVSH e zbritshme"]));
  EXPECT_DOUBLE_EQ(box["TVSH për pagesë / (kredi)"], vat.payable());
}

// Outside VAT: 10 × 100 delivered, then invoiced, is a quarter's turnover of
// 1,000 and a presumptive tax of 90, in the form, the simple sales book and
// the turnover held against the registration threshold.
TEST(SalesCountedOnce, APresumptiveQuarterCountsADeliveredSaleOnce) {
  const QList<Invoice> quarter{
      document("FD-1", DocType::deliveryNote, 10, 100, VatRate::exempt, Json{{"invoiceId", "F-1"}}),
      document("F-1", DocType::saleLocal, 10, 100, VatRate::exempt, Json{{"deliveryNoteId", "FD-1"}}),
      proforma(500, VatRate::exempt),
  };
  DeclarationBuilder::Input form{.company = company(false),
                                 .invoices = quarter,
                                 .type = DeclarationType::il,
                                 .year = 2025,
                                 .month = 3};
  const Declaration il = DeclarationBuilder::build(form);
  EXPECT_DOUBLE_EQ(il.boxes.at(0).second, 1000.0);
  EXPECT_DOUBLE_EQ(il.total, 90.0);

  const QList<Invoice> filed = BookService::invoicesOf(quarter, QStringLiteral("c1"), BookPeriod::of(3, true, 2025));
  const AtkBook book = BookService::bookFrom(company(false), BookKind::sales, QStringLiteral("2025-T1"),
                                             BookService::sheetFor(company(false), filed, {}, BookKind::sales, {}));
  EXPECT_EQ(book.rowsCount, 1);
  EXPECT_DOUBLE_EQ(book.total, 1000.0);
  EXPECT_EQ(VatQuarter::invoicesIn(quarter, QDate(2025, 1, 1), InvoiceKind::sale).size(), 1);
  EXPECT_DOUBLE_EQ(VatQuarter::turnover(quarter, 2025), 1000.0);
}

}  // namespace
}  // namespace vt
