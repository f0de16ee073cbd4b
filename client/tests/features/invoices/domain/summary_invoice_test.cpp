/*
 * Covers the path by which till sales become one summary invoice. `candidates` picks a customer's
 * sales in a period, `build` merges their lines through the rules tested on `aggregate` and joins
 * their payments, and `markGathered` marks a source so that it is not picked again. The last test
 * runs selection and marking in that order, which is what keeps a sale out of a second summary.
 */
#include "features/invoices/domain/summary_invoice.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

// Both ends belong to the period, as the cases "first day" and "last day" show.
const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);

InvoiceLine itemLine(double quantity, double unitPrice, const QString& itemId = QStringLiteral("kafe")) {
  return InvoiceLine{
      .itemId = itemId, .description = QStringLiteral("Kafe"), .quantity = quantity, .unitPrice = unitPrice};
}

// The line carries no item id, so the description is what decides whether two such lines merge.
InvoiceLine textLine(const QString& description, double quantity, double unitPrice) {
  return InvoiceLine{.description = description, .quantity = quantity, .unitPrice = unitPrice};
}

// An issued till sale of the customer "p1".
Invoice tillSale(const QString& number, const QDate& date, std::vector<InvoiceLine> lines = {itemLine(1, 1.5)}) {
  return Invoice{.companyId = QStringLiteral("c1"),
                 .number = number,
                 .partnerId = QStringLiteral("p1"),
                 .date = date,
                 .dueDate = date,
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines),
                 .shiftId = QStringLiteral("shift-1")};
}

}  // namespace

TEST(SummaryInvoiceAggregate, MergesLinesOfTheSameKind) {
  struct Case {
    const char* name;
    InvoiceLine first;
    InvoiceLine second;
    std::vector<double> quantities;
  };
  // Same item and price as the plain line, so the discount alone has to keep the two apart;
  // `reduced` does the same for the VAT rate.
  const InvoiceLine discounted = itemLine(3, 1.5).copyWith({.discountPercent = 10});
  const InvoiceLine reduced = itemLine(3, 1.5).copyWith({.vatRate = VatRate::reduced});
  // A merged pair gives one quantity, 2 + 3 = 5, and an unmerged pair keeps both. Prices are
  // compared to four decimals: 1.50004 rounds to 1.5000 and merges with 1.5, while 1.5001 does
  // not. Descriptions ignore case and outer blanks but must otherwise be the same.
  const Case cases[] = {
      {"same item and price", itemLine(2, 1.5), itemLine(3, 1.5), {5}},
      {"price equal to four decimals", itemLine(2, 1.5), itemLine(3, 1.50004), {5}},
      {"price apart in the fourth decimal", itemLine(2, 1.5), itemLine(3, 1.5001), {2, 3}},
      {"other item", itemLine(2, 1.5), itemLine(3, 1.5, QStringLiteral("caj")), {2, 3}},
      {"other discount", itemLine(2, 1.5), discounted, {2, 3}},
      {"other rate", itemLine(2, 1.5), reduced, {2, 3}},
      {"description by case and blanks",
       textLine(QStringLiteral("Kafe "), 2, 1),
       textLine(QStringLiteral("kafe"), 3, 1),
       {5}},
      {"other description",
       textLine(QStringLiteral("Kafe"), 2, 1),
       textLine(QStringLiteral("Kafe e madhe"), 3, 1),
       {2, 3}},
  };
  for (const Case& c : cases) {
    // The two lines lie in different sales, so these cases test merging across invoices;
    // `UnpaidSourcesGiveNoPayment` covers two lines of one sale.
    const std::vector<InvoiceLine> merged = SummaryInvoice::aggregate(
        {tillSale(QStringLiteral("POS-1"), kFrom, {c.first}), tillSale(QStringLiteral("POS-2"), kFrom, {c.second})});
    std::vector<double> quantities;
    for (const InvoiceLine& line : merged) quantities.push_back(line.quantity);
    EXPECT_EQ(quantities, c.quantities) << c.name;
    // The first line sets the price and the text: 1.5 stays when 1.50004 joins it, and "Kafe "
    // keeps its trailing blank.
    EXPECT_EQ(merged.front().unitPrice, c.first.unitPrice) << c.name;
    EXPECT_EQ(merged.front().description, c.first.description) << c.name;
  }
}

TEST(SummaryInvoiceAggregate, MergedLineIsTheFirstWithoutTrace) {
  InvoiceLine first = itemLine(2, 1.5).copyWith({.account = QStringLiteral("7100"),
                                                 .expiryDate = QDate(2027, 1, 1),
                                                 .batch = QStringLiteral("L1"),
                                                 .serial = QStringLiteral("S1"),
                                                 .category = QStringLiteral("K")});
  // The item id is the same, so another description does not keep this line apart, and neither do
  // the batch, serial, expiry date and category that only the first line has.
  const InvoiceLine second = itemLine(3, 1.5).copyWith({.description = QStringLiteral("Kafe turke")});
  const std::vector<InvoiceLine> merged =
      SummaryInvoice::aggregate({tillSale(QStringLiteral("POS-1"), kFrom, {first, textLine("Uje", 1, 0.5)}),
                                 tillSale(QStringLiteral("POS-2"), kFrom, {second})});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_NE(merged[0].id, first.id);
  // `first` is turned into the expected line: the quantity is 2 + 3, the expiry date, batch,
  // serial and category are cleared, and the account stays. The new id can't be known beforehand,
  // so it is taken from the result; the check above has already shown that it differs.
  first.quantity = 5;
  first.expiryDate.reset();
  first.batch = first.serial = first.category = QString();
  first.id = merged[0].id;
  EXPECT_EQ(merged[0], first);
  // Merged lines keep the order of first occurrence.
  EXPECT_EQ(merged[1].description, QStringLiteral("Uje"));
}

TEST(SummaryInvoiceCandidates, TillSalesOfTheCustomerInThePeriod) {
  // The number has no "POS" prefix and the date lies inside the period, so the shift id is the
  // only sign of the till and each case below turns on what it changes.
  Invoice base = tillSale(QStringLiteral("F-2026-001"), QDate(2026, 3, 10));
  auto with = [&](auto change) {
    Invoice invoice = base;
    change(invoice);
    return invoice;
  };
  struct Case {
    const char* name;
    Invoice invoice;
    bool gathered;
  };
  // One sign of the till is enough: a shift, the cash sale type, a cashier or a number like
  // "POS-2026-7". The cases that reset the shift test the others one at a time. A paid sale is
  // still gathered, but a return is not. Any value under `summaryInvoiceId` blocks a sale, even
  // the number 7, so a damaged mark can't lead to gathering it twice.
  const Case cases[] = {
      {"shift", base, true},
      {"local sale off the till", with([](Invoice& i) { i.shiftId.reset(); }), false},
      {"cash sale", with([](Invoice& i) { i.shiftId.reset(); i.docType = DocType::saleCash; }), true},
      {"cashier", with([](Invoice& i) { i.shiftId.reset(); i.cashier = QStringLiteral("Ana"); }), true},
      {"till number", with([](Invoice& i) { i.shiftId.reset(); i.number = QStringLiteral("POS-2026-7"); }), true},
      {"first day", with([](Invoice& i) { i.date = kFrom; }), true},
      {"last day", with([](Invoice& i) { i.date = kTo; }), true},
      {"before", with([](Invoice& i) { i.date = kFrom.addDays(-1); }), false},
      {"after", with([](Invoice& i) { i.date = kTo.addDays(1); }), false},
      {"other customer", with([](Invoice& i) { i.partnerId = QStringLiteral("p2"); }), false},
      {"purchase", with([](Invoice& i) { i.kind = InvoiceKind::purchase; }), false},
      {"draft", with([](Invoice& i) { i.status = InvoiceStatus::draft; }), false},
      {"cancelled", with([](Invoice& i) { i.status = InvoiceStatus::cancelled; }), false},
      {"paid", with([](Invoice& i) { i.status = InvoiceStatus::paid; }), true},
      {"return", with([](Invoice& i) { i.returnOf = QStringLiteral("x"); }), false},
      {"delivery note", with([](Invoice& i) { i.docType = DocType::deliveryNote; }), false},
      {"summary invoice", with([](Invoice& i) { i.docType = DocType::summaryInvoice; }), false},
      {"already gathered", SummaryInvoice::markGathered(base, QStringLiteral("s1")), false},
      {"gathered under a non-text id", with([](Invoice& i) { i.extra["summaryInvoiceId"] = 7; }), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SummaryInvoice::candidates({c.invoice}, kFrom, QStringLiteral("p1"), kTo).size(), c.gathered ? 1u : 0u)
        << c.name;
  }
}

TEST(SummaryInvoiceCandidates, OldestFirst) {
  // POS-3 and POS-2 share a day and come out in the order given, so sales are sorted by date alone
  // and not by number.
  const QList<Invoice> invoices{tillSale(QStringLiteral("POS-3"), QDate(2026, 3, 20)),
                                tillSale(QStringLiteral("POS-1"), QDate(2026, 3, 5)),
                                tillSale(QStringLiteral("POS-2"), QDate(2026, 3, 20))};
  QStringList numbers;
  for (const Invoice& invoice : SummaryInvoice::candidates(invoices, kFrom, QStringLiteral("p1"), kTo)) {
    numbers << invoice.number;
  }
  EXPECT_EQ(numbers, (QStringList{"POS-1", "POS-3", "POS-2"}));
}

TEST(SummaryInvoiceBuild, PaymentCappedAtTheMergedGross) {
  // The prices 10.99 and 11.00 add up to a gross of 21.99, as exempt lines carry no VAT. The
  // payments add up to 22.00, one cent more, so the amount has to be cut to 21.99.
  Invoice first = tillSale(QStringLiteral("POS-1"), QDate(2026, 3, 2), {textLine("Dreke", 1, 10.99)});
  first.lines[0].vatRate = VatRate::exempt;
  first.payments = {Payment{.date = first.date, .amount = 10.0, .method = QStringLiteral("cash")}};
  first.extra["couponId"] = "K-1";
  Invoice second = tillSale(QStringLiteral("POS-2"), QDate(2026, 3, 9), {textLine("Dreke", 1, 11.0)});
  second.lines[0].vatRate = VatRate::exempt;
  second.payments = {Payment{.date = second.date, .amount = 12.0, .method = QStringLiteral("bank")}};
  // A coupon id that is not text is skipped, which is why `couponIds` holds just "K-1" below.
  second.extra["couponId"] = 5;

  const Invoice summary =
      SummaryInvoice::build({first, second}, kFrom, QStringLiteral("s1"), QStringLiteral("FP-2026-001"),
                            QStringLiteral("p1"), QStringLiteral("Bar Arta"), kTo);
  EXPECT_DOUBLE_EQ(summary.gross(), 21.99);
  ASSERT_EQ(summary.payments.size(), 1u);
  const Payment& payment = summary.payments[0];
  EXPECT_EQ(payment.date, kTo);
  EXPECT_DOUBLE_EQ(payment.amount, 21.99);
  // The joined payment is cash although the bank payment was the larger one.
  EXPECT_EQ(payment.method, QStringLiteral("cash"));
  EXPECT_EQ(payment.reference, QStringLiteral("Kuponët fiskalë"));
  EXPECT_EQ(summary.status, InvoiceStatus::paid);
  EXPECT_EQ(summary.id, QStringLiteral("s1"));
  EXPECT_EQ(summary.companyId, QStringLiteral("c1"));
  EXPECT_EQ(summary.type(), DocType::summaryInvoice);
  EXPECT_EQ(summary.date, kTo);
  EXPECT_EQ(summary.dueDate, kTo);
  EXPECT_EQ(summary.note, QStringLiteral("POS-1, POS-2"));
  EXPECT_EQ(summary.intro, QStringLiteral("Faturë përmbledhëse për kuponët fiskalë 01.03.2026 – 31.03.2026"));
  // The whole map is compared, so an additional key fails the test too. The ids of the sources are
  // not fixed, so they are spliced into the expected text.
  EXPECT_EQ(summary.extra, Json::parse(R"({"from": "2026-03-01", "to": "2026-03-31",
      "sourceInvoiceIds": [")" + first.id.toStdString() +
                                       R"(", ")" + second.id.toStdString() + R"("], "couponIds": ["K-1"]})"));
}

TEST(SummaryInvoiceBuild, UnpaidSourcesGiveNoPayment) {
  const Invoice summary = SummaryInvoice::build(
      {tillSale(QStringLiteral("POS-1"), kFrom, {itemLine(2, 1.5), itemLine(3, 1.5)})}, kFrom, QStringLiteral("s1"),
      QStringLiteral("FP-2026-001"), QStringLiteral("p1"), QStringLiteral("Bar Arta"), kTo);
  // With nothing paid the list stays empty instead of holding a payment of 0, and the status stays
  // issued.
  EXPECT_TRUE(summary.payments.empty());
  EXPECT_EQ(summary.status, InvoiceStatus::issued);
  ASSERT_EQ(summary.lines.size(), 1u);
  EXPECT_EQ(summary.lines[0].quantity, 5);
}

TEST(SummaryInvoiceBuild, GatheredSalesAreNotFoundAgain) {
  const QList<Invoice> sales{tillSale(QStringLiteral("POS-1"), kFrom), tillSale(QStringLiteral("POS-2"), kTo)};
  const std::vector<Invoice> sources = SummaryInvoice::candidates(sales, kFrom, QStringLiteral("p1"), kTo);
  ASSERT_EQ(sources.size(), 2u);
  QList<Invoice> stored;
  for (const Invoice& source : sources) {
    stored << SummaryInvoice::markGathered(source, QStringLiteral("s1"));
    // Marking a sale must leave its lines as they were.
    EXPECT_EQ(stored.back().lines, source.lines);
  }
  EXPECT_TRUE(SummaryInvoice::candidates(stored, kFrom, QStringLiteral("p1"), kTo).empty());
}

}  // namespace vt
