/*
 * Checks how `SalesJournal` turns a list of invoices into one row per day with sales. An invoice
 * first has to pass `counts`; its net and VAT are then added per rate to the row of its date, and
 * its payments are split into cash and other. `ratesIn` works on the finished rows and tells which
 * rates have a net to show. The helpers build issued sales on `kDay`, so a test spells out just
 * what it varies.
 */
#include "features/invoices/domain/sales_journal.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

const QDate kDay(2026, 12, 14);

// No kind is given, so the helper relies on a default `Invoice` counting as a sale; the purchase
// case below has to set its kind.
Invoice sale(std::vector<InvoiceLine> lines, const QDate& date = kDay) {
  return Invoice{.date = date, .dueDate = date, .status = InvoiceStatus::issued, .lines = std::move(lines)};
}

// The price comes first and the quantity last, so `line(10)` is one piece at 10, with a VAT of
// 1.80 at the standard rate.
InvoiceLine line(double unitPrice, VatRate vatRate = VatRate::standard, double quantity = 1) {
  return InvoiceLine{.quantity = quantity, .unitPrice = unitPrice, .vatRate = vatRate};
}

Payment payment(double amount, const char* method, const QDate& date = kDay) {
  return Payment{.date = date, .amount = amount, .method = QString::fromUtf8(method)};
}

}  // namespace

TEST(SalesJournal, NoCountedInvoiceNoRows) {
  EXPECT_TRUE(SalesJournal::rows({}).empty());
  Invoice draft = sale({line(10)});
  draft.status = InvoiceStatus::draft;
  EXPECT_TRUE(SalesJournal::rows({draft}).empty());
}

TEST(SalesJournal, WhatCounts) {
  // Each call changes a fresh sale that would count by itself, so a false result is due to that
  // one change.
  auto with = [](auto change) {
    Invoice invoice = sale({line(10)});
    change(invoice);
    return invoice;
  };
  struct Case {
    const char* name;
    Invoice invoice;
    bool counts;
  };
  // The status and the document type both have to fit: a delivery note or a summary invoice stays
  // out although it is issued. A credit note counts, which lets it lower the day.
  const Case cases[] = {
      {"issued", sale({line(10)}), true},
      {"paid", with([](Invoice& i) { i.status = InvoiceStatus::paid; }), true},
      {"partly paid", with([](Invoice& i) { i.status = InvoiceStatus::partiallyPaid; }), true},
      {"credit note", with([](Invoice& i) { i.docType = DocType::creditNote; }), true},
      {"draft", with([](Invoice& i) { i.status = InvoiceStatus::draft; }), false},
      {"cancelled", with([](Invoice& i) { i.status = InvoiceStatus::cancelled; }), false},
      {"delivery note", with([](Invoice& i) { i.docType = DocType::deliveryNote; }), false},
      {"summary invoice", with([](Invoice& i) { i.docType = DocType::summaryInvoice; }), false},
      {"purchase", with([](Invoice& i) { i.kind = InvoiceKind::purchase; }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(SalesJournal::counts(c.invoice), c.counts) << c.name;
}

TEST(SalesJournal, DaySumsRoundedPerRate) {
  // The VAT of each invoice is rounded first: 1.80 + 1.00 (18 % of 5.55 is 0.999).
  Invoice morning = sale({line(10)});
  Invoice evening = sale({line(5.55)});
  const std::vector<SalesJournalRow> rows = SalesJournal::rows({morning, evening});
  ASSERT_EQ(rows.size(), 1u);
  const SalesJournalRow& row = rows[0];
  EXPECT_EQ(row.date, kDay);
  EXPECT_EQ(row.count, 2);
  // Comparing the maps uses exact equality of the doubles, without the tolerance of
  // `EXPECT_DOUBLE_EQ`, and also fails on an additional rate.
  EXPECT_EQ(row.netByRate, (std::map<VatRate, double>{{VatRate::standard, 15.55}}));
  EXPECT_EQ(row.vatByRate, (std::map<VatRate, double>{{VatRate::standard, 2.8}}));
  EXPECT_DOUBLE_EQ(row.gross, 18.35);
}

TEST(SalesJournal, PaymentsByMethodAndUnpaid) {
  struct Case {
    const char* name;
    std::vector<Payment> payments;
    double cash;
    double other;
    double unpaid;
  };
  // The gross is 100 + 18 = 118, so the first case leaves 118 - 50 - 20 = 48 unpaid. Bank and card
  // both go to `other`. An overpaid day goes below zero, 118 - 120 = -2, and is not cut off at 0.
  const Case cases[] = {
      {"part paid", {payment(50, "cash"), payment(20, "bank")}, 50, 20, 48},
      {"unpaid", {}, 0, 0, 118},
      // A payment made on a later day stays on the invoice's day.
      {"overpaid later", {payment(100, "cash"), payment(20, "card", kDay.addDays(3))}, 100, 20, -2},
  };
  for (const Case& c : cases) {
    Invoice invoice = sale({line(100)});
    invoice.payments = c.payments;
    const std::vector<SalesJournalRow> rows = SalesJournal::rows({invoice});
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(rows[0].gross, 118) << c.name;
    EXPECT_DOUBLE_EQ(rows[0].cash, c.cash) << c.name;
    EXPECT_DOUBLE_EQ(rows[0].other, c.other) << c.name;
    EXPECT_DOUBLE_EQ(rows[0].unpaid(), c.unpaid) << c.name;
  }
}

TEST(SalesJournal, CreditNoteLowersTheDay) {
  // The minus sits in the quantity, giving a net of -4 and a VAT of -0.72. The day is then 10 - 4
  // = 6 net and 1.80 - 0.72 = 1.08 VAT.
  Invoice credit = sale({line(4, VatRate::standard, -1)});
  credit.docType = DocType::creditNote;
  const std::vector<SalesJournalRow> rows = SalesJournal::rows({sale({line(10)}), credit});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0].netByRate.at(VatRate::standard), 6);
  EXPECT_DOUBLE_EQ(rows[0].vatByRate.at(VatRate::standard), 1.08);
  EXPECT_DOUBLE_EQ(rows[0].gross, 7.08);
}

TEST(SalesJournal, NewestDayFirst) {
  // The two sales of the day before `kDay` stand apart in the list and still share one row with a
  // count of 2. Days without a sale get no row.
  const std::vector<SalesJournalRow> rows =
      SalesJournal::rows({sale({line(1)}, kDay.addDays(-1)), sale({line(2)}, kDay), sale({line(3)}, kDay.addDays(-1)),
                          sale({line(4)}, kDay.addDays(-30))});
  std::vector<QDate> days;
  std::vector<int> counts;
  for (const SalesJournalRow& row : rows) {
    days.push_back(row.date);
    counts.push_back(row.count);
  }
  EXPECT_EQ(days, (std::vector<QDate>{kDay, kDay.addDays(-1), kDay.addDays(-30)}));
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST(SalesJournal, RatesWithANetInOrder) {
  struct Case {
    const char* name;
    QList<Invoice> invoices;
    std::vector<VatRate> rates;
  };
  // The order of the rates is fixed and does not follow the lines or the invoices. A rate is
  // listed for its net, not its VAT, so zero and exempt appear, while a reduced line priced 0 does
  // not.
  const Case cases[] = {
      {"none", {}, {}},
      {"standard and exempt", {sale({line(2, VatRate::exempt), line(1)})}, {VatRate::standard, VatRate::exempt}},
      {"all four",
       {sale({line(1, VatRate::zero), line(1, VatRate::reduced), line(1, VatRate::exempt)}), sale({line(1)})},
       {VatRate::standard, VatRate::reduced, VatRate::zero, VatRate::exempt}},
      {"zero net left out", {sale({line(0, VatRate::reduced), line(1)})}, {VatRate::standard}},
  };
  for (const Case& c : cases) EXPECT_EQ(SalesJournal::ratesIn(SalesJournal::rows(c.invoices)), c.rates) << c.name;
}

}  // namespace vt
