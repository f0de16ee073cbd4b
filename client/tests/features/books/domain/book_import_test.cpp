/*
 * Checks the reading of sales and purchase books, laid out by hand or by the program itself, into
 * invoices, new partners and a list of rows left out. Most tests build a small table in memory,
 * parse it with the documents and partners already on file, and compare all three results. The
 * round trip tests go the long way: invoices are laid out as a book, written to a workbook, read
 * back and parsed, and the net sums by VAT rate must agree. Rates are compared as sums because one
 * book row may stand for several invoice lines.
 */
#include "features/books/domain/book_import.h"

#include <gtest/gtest.h>

#include "features/books/data/book_service.h"
#include "features/demo/domain/demo_seed.h"
#include "features/vat/domain/atk_books.h"
#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

ImportedTable table(QStringList headers, QList<QStringList> rows) { return ImportedTable{headers, rows}; }

// Net by rate over all lines of the invoices.
QMap<VatRate, double> netByRate(const QList<Invoice>& invoices) {
  // A rate without lines gets no entry, so comparing two maps also compares which rates occur.
  QMap<VatRate, double> sums;
  for (const Invoice& invoice : invoices) {
    for (const InvoiceLine& line : invoice.lines) sums[line.vatRate] += line.net();
  }
  // Rounded to cents after adding, because the maps are compared exactly and sums of doubles taken
  // in another order may differ in the last digits.
  for (double& sum : sums) sum = std::round(sum * 100) / 100;
  return sums;
}

Partner partner(const QString& id, const QString& name, const QString& nui = {}) {
  Partner result;
  result.id = id;
  result.name = name;
  result.nui = nui;
  return result;
}

// Traces the first data row: 100 at 18%, 10 at 8% and 7 exempt become lines. The adjustment 999,
// the box number 43, the VAT amounts and the total 135,80 sit in columns that are not net amounts
// and must not be added.
TEST(BookImportColumns, FindsTheHeadingRowAndReadsColumnsByTheirWords) {
  // A title, a row of group headings (merged cells leave blanks to their
  // right) and the heading row.
  const ImportedTable book = table(
      {"Libri i blerjes, mars 2025"},
      {{"", "Fatura", "", "Shitësi", "", "Blerjet me 18%", "", "", "", "Me normën 8%", "", "Të liruara", ""},
       {"Nr.", "Data", "Numri i faturës", "Emri i shitësit", "NUI", "Blerjet vendore", "Rregullimet",
        "TVSH 18%", "Numri i kutisë", "Blerjet vendore", "Totali i TVSH-së", "Pa TVSH", "Totali"},
       {"1", "05.03.2025", "15", "Alfa", "810 000 111", "100,00", "999", "18", "43", "10", "0,80", "7", "135,80"},
       {"2", "31.02.2025", "16", "Alfa", "", "100", "", "", "", "", "", "", ""},
       {"3", "06.03.2025", "17", "Beta", "", "abc", "", "", "", "", "", "", ""},
       {"4", "07.03.2025", "18", "=HYPERLINK(\"x\")", "", "5", "", "", "", "", "", "", ""},
       {"5", "08.03.2025", "19", "Gama", "", "100", "", "", "", "abc", "", "", ""},
       {"6", "09.03.2025", "20", "Delta", "", "100", "", "", "", "", "", "1.500", ""}});
  // On file under a longer name than the book's "Alfa", with the NUI written without spaces.
  const QList<Partner> partners{partner("p-alfa", "ALFA sh.p.k.", "810000111")};
  const BookImportResult result = BookImport::parse(book, "c1", {}, partners, BookKind::purchases, true);
  ASSERT_EQ(result.invoices.size(), 2);
  const Invoice& first = result.invoices[0];
  // A purchase gets its own number, B- before the supplier's, and keeps the supplier's number
  // beside it.
  EXPECT_EQ(first.number, "B-15");
  EXPECT_EQ(first.supplierNumber, "15");
  EXPECT_EQ(first.partnerId, "p-alfa");
  // The invoice takes the name on file, not the spelling in the book.
  EXPECT_EQ(first.partnerName, "ALFA sh.p.k.");
  EXPECT_EQ(first.date, QDate(2025, 3, 5));
  EXPECT_EQ(first.kind, InvoiceKind::purchase);
  EXPECT_EQ(first.status, InvoiceStatus::issued);
  EXPECT_EQ(netByRate({first}), (QMap<VatRate, double>{{VatRate::standard, 100.0}, {VatRate::reduced, 10.0},
                                                        {VatRate::exempt, 7.0}}));
  EXPECT_EQ(first.lines[0].account, "5900");
  // An impossible date and an unreadable amount give no invoice, even with
  // a readable amount beside it, and each row is named by its line and
  // column; a formula is a name like any other.
  using R = LeftOutRow::Reason;
  EXPECT_EQ(result.leftOut, (QList<LeftOutRow>{{5, R::notADate, "Data (Fatura)", "31.02.2025"},
                                               {6, R::notANumber, "Blerjet vendore (Blerjet me 18%)", "abc"},
                                               {8, R::notANumber, "Blerjet vendore (Me normën 8%)", "abc"},
                                               {9, R::ambiguousNumber, "Pa TVSH (Të liruara)", "1.500"}}));
  EXPECT_EQ(result.invoices[1].partnerName, "=HYPERLINK(\"x\")");
  // Alfa was on file, and Beta, Gama and Delta appear only in rows left out, so one partner is
  // new.
  ASSERT_EQ(result.partners.size(), 1);
  EXPECT_EQ(result.partners[0].name, "=HYPERLINK(\"x\")");
  EXPECT_TRUE(result.partners[0].isIndividual);
  EXPECT_EQ(result.partners[0].kind, PartnerKind::supplier);
}

// A row that gives no invoice (no amount, a repeated number) leaves no
// partner; a partner is made once, by the first row of its name that is
// imported.
TEST(BookImportPartners, OnlyImportedRowsMakePartners) {
  const ImportedTable book = table({"Data", "Numri i faturës", "Emri i blerësit", "NUI", "Totali"},
                                   {{"01.03.2025", "1", "Gama", "", "0"},
                                    {"02.03.2025", "2", "Delta", "810000222", "118"},
                                    {"03.03.2025", "3", "Gama", "", "59"},
                                    {"04.03.2025", "3", "Epsilon", "", "10"},
                                    {"05.03.2025", "1", "Zeta", "", "20"},
                                    {"06.03.2025", "4", "Gama", "", "11,80"}});
  const BookImportResult result = BookImport::parse(book, "c1", {}, {}, BookKind::sales, true);
  // The first row has no amount, Epsilon repeats number 3 and Zeta repeats number 1. A row left
  // out still holds its number, otherwise Zeta's would be imported.
  EXPECT_EQ(result.leftOut.size(), 3);
  QStringList made;
  for (const Partner& partner : result.partners) made << partner.name;
  // Gama comes second although its name opens the book: its first row was not imported, so the
  // partner dates from the row numbered 3.
  ASSERT_EQ(made, (QStringList{"Delta", "Gama"}));
  EXPECT_EQ(result.partners[0].nui, "810000222");
  EXPECT_EQ(result.partners[0].kind, PartnerKind::customer);
  QStringList numbers;
  for (const Invoice& invoice : result.invoices) numbers << invoice.number + ' ' + invoice.partnerId;
  // Both of Gama's invoices point to the one partner made for it.
  EXPECT_EQ(numbers, (QStringList{"2 " + result.partners[0].id, "3 " + result.partners[1].id,
                                  "4 " + result.partners[1].id}));
}

TEST(BookImportColumns, TotalOnlyBookTakesTheTotalWithOrWithoutVat) {
  const ImportedTable book = table({"Data", "Nr. i faturës", "Emri i blerësit", "Gjithsej"},
                                   {{"2025-03-05", "1", "Alfa", "118,00"}});
  // The last argument says whether the book is read with VAT. If so, a lone total is taken as
  // gross at 18%: 118 / 1.18 = 100 net.
  const BookImportResult withVat = BookImport::parse(book, "c1", {}, {}, BookKind::sales, true);
  ASSERT_EQ(withVat.invoices.size(), 1);
  EXPECT_EQ(netByRate(withVat.invoices), (QMap<VatRate, double>{{VatRate::standard, 100.0}}));
  EXPECT_EQ(withVat.invoices[0].number, "1");
  EXPECT_EQ(withVat.invoices[0].lines[0].account, "7000");
  const BookImportResult withoutVat = BookImport::parse(book, "c1", {}, {}, BookKind::sales, false);
  // Without VAT nothing is taken out, and the whole 118 becomes an exempt amount.
  EXPECT_EQ(netByRate(withoutVat.invoices), (QMap<VatRate, double>{{VatRate::exempt, 118.0}}));
}

// Every total from 0.01 to 1,000.00 with VAT in it is billed to the cent,
// 120.00 among them (a net of 101.69 alone gives 119.99).
TEST(BookImportColumns, ATotalWithVatKeepsItsCents) {
  QList<QStringList> rows;
  // The invoice number is the total in cents, so each invoice carries its own expected result: 5
  // is written "0,05" and 12000 is written "120,00".
  for (int cents = 1; cents <= 100000; ++cents)
    rows.append({"2025-03-05", QString::number(cents), "Alfa",
                 QString::number(cents / 100) + ',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar('0'))});
  const BookImportResult result =
      BookImport::parse(table({"Data", "Nr. i faturës", "Emri i blerësit", "Gjithsej"}, rows), "c1", {}, {},
                        BookKind::sales, true);
  // Needed before the fixed index below; a dropped row would shift the later ones.
  ASSERT_EQ(result.invoices.size(), rows.size());
  int off = 0;
  QString first;
  for (const Invoice& invoice : result.invoices) {
    // Compared in whole cents, as the gross is a double. Misses are counted and just the first one
    // is kept, so a failure prints one message rather than up to 100,000.
    if (std::llround(invoice.gross() * 100) == invoice.number.toLongLong()) continue;
    if (off++ == 0) first = invoice.number + ": " + QString::number(invoice.gross(), 'f', 2);
  }
  EXPECT_EQ(off, 0) << "first: " << first.toStdString();
  // Numbers start at 1, so 12000 is at index 11999.
  const Invoice& twenty = result.invoices[11999];
  ASSERT_EQ(twenty.number, "12000");
  // One line cannot reach 120.00 to the cent: 101.69 falls short, and 101.70 carries 18.306,
  // rounded to 18.31, which makes 120.01. The invoice has to come to 101.70 and 18.30 in its sums.
  EXPECT_DOUBLE_EQ(twenty.net(), 101.7);
  EXPECT_DOUBLE_EQ(twenty.vat(), 18.3);
}

TEST(BookImportRepeats, PurchasesRepeatOnlyFromTheSameSupplier) {
  // Number 15 comes from Alfa, from Beta and again from "beta"; number 16 comes twice from Gama,
  // the first time without an amount.
  const ImportedTable book = table({"Data", "Numri i faturës", "Emri i shitësit", "Numri fiskal", "Pa TVSH"},
                                   {{"01.03.2025", "15", "Alfa", "", "10"},
                                    {"02.03.2025", "15", "Beta", "600111", "20"},
                                    {"03.03.2025", "15", "beta", "", "30"},
                                    {"04.03.2025", "16", "Gama", "", ""},
                                    {"05.03.2025", "16", "Gama", "", "40"}});
  const BookImportResult first = BookImport::parse(book, "c1", {}, {}, BookKind::purchases, true);
  // Alfa and Beta may both use 15, but "beta" is the same supplier as "Beta" in spite of the
  // capital.
  ASSERT_EQ(first.invoices.size(), 2);
  EXPECT_EQ(first.invoices[0].partnerName, "Alfa");
  EXPECT_EQ(first.invoices[1].partnerName, "Beta");
  // The same supplier's "15" again, and "16" taken by a row without amounts.
  EXPECT_EQ(first.leftOut.size(), 3);
  // Gama, with no invoice imported, is not made.
  ASSERT_EQ(first.partners.size(), 2);
  // The column "Numri fiskal" fills the fiscal number and leaves the NUI empty.
  EXPECT_EQ(first.partners[1].fiscalNumber, "600111");
  EXPECT_EQ(first.partners[1].nui, "");

  // The same file again, once its invoices and partners are on file.
  const BookOnFile known = BookImport::knownDocuments(BookKind::purchases, first.invoices);
  const BookImportResult again = BookImport::parse(book, "c1", known, first.partners, BookKind::purchases, true);
  EXPECT_TRUE(again.invoices.isEmpty());
  EXPECT_TRUE(again.partners.isEmpty());
  // All five rows are left out now: three repeat invoices on file, and Gama's two fail as they did
  // before.
  EXPECT_EQ(again.leftOut.size(), 5);

  // Sales repeat by number alone.
  const BookImportResult sales = BookImport::parse(book, "c1", {}, {}, BookKind::sales, true);
  // Read as sales, the supplier no longer matters: the first 15 is imported and the other two
  // repeat it, while 16 fails as before.
  EXPECT_EQ(sales.invoices.size(), 1);
}

TEST(BookImportRoundTrip, OwnBooksReadBackToTheSameNetByRate) {
  // Quantity 1 makes the price the net amount; an account is set just where a case needs one.
  auto line = [](double price, VatRate rate, const QString& account = {}) {
    InvoiceLine result;
    result.quantity = 1;
    result.unitPrice = price;
    result.vatRate = rate;
    result.account = account;
    return result;
  };
  // The partner's name is chosen from the id and must agree with the partners below, as both end
  // up in the book that is read back.
  auto invoice = [](InvoiceKind kind, const QString& number, const QString& partnerId,
                    std::vector<InvoiceLine> lines) {
    Invoice result;
    result.kind = kind;
    result.number = number;
    result.partnerId = partnerId;
    result.partnerName = partnerId == "abroad" ? "Tirana Trade" : "Nova Trade";
    result.date = QDate(2025, 3, 10);
    result.status = InvoiceStatus::issued;
    result.lines = std::move(lines);
    return result;
  };
  Partner home = partner("home", "Nova Trade", "811111111");
  Partner abroad = partner("abroad", "Tirana Trade");
  // The country makes this partner a foreign one, so the purchases cover a supplier from abroad as
  // well as one at home.
  abroad.country = "Shqipëri";
  const AtkBooks::Partners partners{{"home", home}, {"abroad", abroad}};
  // Expected net: 140 at 18%, 12.50 at 8% and 3 exempt. The 40 with its own account and a foreign
  // supplier must still count at 18%.
  const QList<Invoice> purchases{
      invoice(InvoiceKind::purchase, "P-1", "home", {line(100, VatRate::standard), line(12.5, VatRate::reduced)}),
      invoice(InvoiceKind::purchase, "P-2", "abroad", {line(40, VatRate::standard, "0200"), line(3, VatRate::exempt)}),
  };
  // Expected net: 1007.25 at 18%, 100 at 8% and 5 exempt.
  const QList<Invoice> sales{
      invoice(InvoiceKind::sale, "S-1", "home", {line(1000, VatRate::standard), line(100, VatRate::reduced)}),
      invoice(InvoiceKind::sale, "S-2", "home", {line(5, VatRate::exempt), line(7.25, VatRate::standard)}),
  };
  struct Case {
    const char* name;
    XlsxSheet sheet;
    BookKind kind;
    QList<Invoice> invoices;
  };
  const Case cases[] = {
      {"purchases", AtkBooks::purchaseBook(partners, purchases), BookKind::purchases, purchases},
      {"sales", AtkBooks::salesBook({}, partners, purchases, sales), BookKind::sales, sales},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes through the bytes of a real workbook, so the writing and reading of cells is tested
    // along with the parsing.
    const ImportedTable read = readTable(buildXlsx({c.sheet}), "libri.xlsx");
    // Both books use the same file name and give different kinds, so here the headings decide.
    EXPECT_EQ(BookImport::kindOf("libri.xlsx", &read), c.kind);
    const BookImportResult result = BookImport::parse(read, "c1", {}, {home, abroad}, c.kind, true);
    EXPECT_EQ(netByRate(result.invoices), netByRate(c.invoices));
    EXPECT_EQ(result.invoices.size(), c.invoices.size());
    EXPECT_EQ(result.leftOut.size(), 1);  // the row of box numbers
  }
}

// The demonstration company registered for VAT: each month's two books, as
// the book service lays them out, read back from their workbooks.
TEST(BookImportRoundTrip, DemonstrationBooksReadBackToTheSameNetByRate) {
  // A fixed day, so the demonstration data and the months below do not move with the clock.
  const QDate today(2026, 5, 15);
  Company trade;
  for (const Company& company : DemoSeed::companies(today)) {
    if (company.id == demoTradeId) trade = company;
  }
  // The books below are parsed with VAT on, which fits only a registered company.
  ASSERT_TRUE(trade.isVatRegistered);
  BookService::Partners partners;
  QList<Partner> partnerList;
  for (const Partner& partner : DemoSeed::partners()) {
    // The partners of other demonstration companies are left out, so a match can come only from
    // this company's own.
    if (partner.companyId != demoTradeId) continue;
    partners.insert(partner.id, partner);
    partnerList.append(partner);
  }
  BookService::Items items;
  for (const Item& item : DemoSeed::items()) items.insert(item.id, item);
  const QList<Invoice> all = DemoSeed::invoices(today);
  int books = 0;
  for (int month = 3; month <= 5; ++month) {
    const QList<Invoice> invoices = BookService::invoicesOf(all, demoTradeId, BookPeriod::of(month, false, 2026));
    for (BookKind kind : {BookKind::sales, BookKind::purchases}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(month).arg(toName(kind)).toStdString());
      // The test sorts the invoices by kind itself, to have something to compare with; sheetFor
      // still gets the month's whole list.
      const InvoiceKind wanted = kind == BookKind::sales ? InvoiceKind::sale : InvoiceKind::purchase;
      QList<Invoice> filed;
      for (const Invoice& invoice : invoices) {
        if (invoice.kind == wanted) filed.append(invoice);
      }
      const XlsxSheet sheet = BookService::sheetFor(trade, invoices, items, kind, partners);
      const ImportedTable read = readTable(buildXlsx({sheet}), "libri.xlsx");
      const BookImportResult result = BookImport::parse(read, demoTradeId, {}, partnerList, kind, true);
      EXPECT_EQ(result.invoices.size(), filed.size());
      EXPECT_EQ(netByRate(result.invoices), netByRate(filed));
      // Every partner of the demonstration invoices is found again.
      EXPECT_TRUE(result.partners.isEmpty());
      books += filed.isEmpty() ? 0 : 1;
    }
  }
  // Three months with two books each. Empty books are not counted, so this fails if a month had
  // nothing to compare and its checks passed for that reason.
  EXPECT_EQ(books, 6);
}

TEST(BookImportKind, TellsTheBookByItsNameOrItsHeadings) {
  // This table and the next differ in one word, buyer against seller, and that word settles the
  // kind.
  const ImportedTable sales = table({"Numri i faturës", "Emri i blerësit"}, {});
  const ImportedTable purchases = table({"Numri i faturës", "Emri i shitësit"}, {});
  const ImportedTable neither = table({"Numri i faturës"}, {});
  // Names the buyer and the invoice number in shorter forms, which do not settle the kind.
  const ImportedTable exactOnly = table({"Numri fatures", "Blerësi"}, {});
  struct Case {
    QString file;
    const ImportedTable* table;
    std::optional<BookKind> kind;
  };
  // The first two are told by the file name with no table at all, and "Klienti" in the second does
  // not turn it into sales. "lista.xlsx" says nothing, so its headings decide; without headings
  // that tell, or without a table, the result is empty rather than a guess.
  const Case cases[] = {
      {"LSH_03_2025.xlsx", nullptr, BookKind::sales},
      {"Klienti libri-i-blerjes.csv", nullptr, BookKind::purchases},
      {"lista.xlsx", &sales, BookKind::sales},
      {"lista.xlsx", &purchases, BookKind::purchases},
      {"lista.xlsx", &neither, std::nullopt},
      {"lista.xlsx", &exactOnly, std::nullopt},
      {"lista.xlsx", nullptr, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BookImport::kindOf(c.file, c.table), c.kind) << c.file.toStdString();
}

}  // namespace
}  // namespace vt
