/*
 * Checks the rules for taking goods back and for billing at the till: what is still returnable
 * from a sale, the next number in a yearly series, the negated invoice of a return, the price with
 * and without VAT registration, and the payment methods. The helpers build on each other: line
 * makes an invoice line, sale wraps lines into the issued invoice s1, and returned turns such an
 * invoice into a return that points back to s1. Dates and earlier invoices are passed in as
 * arguments, so the results do not depend on today's date or on a store.
 */
#include <gtest/gtest.h>

#include "features/pos/domain/pos_checkout.h"

namespace vt {
namespace {

using pos_checkout::Quantities;

// Only the id, item, description and quantity vary, as these decide how returns are matched to
// lines. The fixed discount, batch and expiry date give the copying test something to find carried
// over or dropped.
InvoiceLine line(const char* id, std::optional<QString> itemId, const char* description, double quantity) {
  return InvoiceLine{.id = QString::fromLatin1(id),
                     .itemId = std::move(itemId),
                     .description = QString::fromUtf8(description),
                     .quantity = quantity,
                     .unitPrice = 10,
                     .discountPercent = 10,
                     .vatRate = VatRate::standard,
                     .account = QStringLiteral("7000"),
                     .expiryDate = QDate(2027, 1, 1),
                     .batch = QStringLiteral("L1")};
}

Invoice sale(std::vector<InvoiceLine> lines) {
  return Invoice{.id = QStringLiteral("s1"),
                 .companyId = QStringLiteral("c1"),
                 .number = QStringLiteral("2026-001"),
                 .partnerId = QStringLiteral("p1"),
                 .partnerName = QStringLiteral("Blerësi"),
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines)};
}

// The lines are expected with negative quantities, as on a real return. The status is a parameter
// because a cancelled return must not count.
Invoice returned(const char* id, std::vector<InvoiceLine> lines, InvoiceStatus status = InvoiceStatus::paid) {
  Invoice invoice = sale(std::move(lines));
  invoice.id = QString::fromLatin1(id);
  invoice.returnOf = QStringLiteral("s1");
  invoice.status = status;
  return invoice;
}

TEST(PosReturns, ReturnableQuantitiesFollowEarlierReturnsLineByLine) {
  const QString item = QStringLiteral("i1");
  // Lines a and b share item i1, so a return of that item has to be spread over both. Line d is
  // negative already and leaves 0 to return, not -1.
  const Invoice sold = sale({line("a", item, "Miell", 2), line("b", item, "Miell", 3), line("c", std::nullopt, "Punë", 3),
                             line("d", std::nullopt, "Kredi", -1)});
  struct Case {
    const char* what;
    QList<Invoice> invoices;
    Quantities expected;
  };
  // Returned amounts are used up in line order: 4 of i1 take the 2 of line a, then 2 of the 3 on
  // line b, which leaves 1. A third of line c returned leaves 3 - 0.333…, kept as 2.667.
  const std::vector<Case> cases{
      {"nothing returned yet", {sold}, {{"a", 2}, {"b", 3}, {"c", 3}, {"d", 0}}},
      {"4 of the item taken back use up the first line first",
       {sold, returned("r1", {line("x", item, "Miell", -4)})},
       {{"a", 0}, {"b", 1}, {"c", 3}, {"d", 0}}},
      {"lines without an item match by description",
       {sold, returned("r1", {line("x", std::nullopt, "Punë", -1)}), returned("r2", {line("y", std::nullopt, "Punë", -2)})},
       {{"a", 2}, {"b", 3}, {"c", 0}, {"d", 0}}},
      {"a cancelled return gives its quantities back",
       {sold, returned("r1", {line("x", item, "Miell", -5)}, InvoiceStatus::cancelled)},
       {{"a", 2}, {"b", 3}, {"c", 3}, {"d", 0}}},
      {"a return of another sale does not count",
       {sold, [] {
          // Description and quantity would match line c; only the link to s2 keeps this return
          // from counting.
          Invoice other = returned("r1", {line("x", std::nullopt, "Punë", -3)});
          other.returnOf = QStringLiteral("s2");
          return other;
        }()},
       {{"a", 2}, {"b", 3}, {"c", 3}, {"d", 0}}},
      {"thirds are kept to three decimals",
       {sold, returned("r1", {line("x", std::nullopt, "Punë", -1.0 / 3)})},
       {{"a", 2}, {"b", 3}, {"c", 2.667}, {"d", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sale itself is in the list too, and its own quantities must not be taken for returned
    // ones.
    EXPECT_EQ(pos_checkout::returnable(sold, c.invoices), c.expected);
  }
}

TEST(PosReturns, NumbersContinueTheYearsHighestSequence) {
  const auto invoiceNumbered = [](const char* number) { return Invoice{.number = QString::fromLatin1(number)}; };
  const QDateTime in2025(QDate(2025, 6, 1), QTime(10, 0));
  struct Case {
    QList<Invoice> invoices;
    QString expected;
  };
  // Only numbers with the same prefix and year count, and the part after them must be a plain
  // number: 007 is read as 7 and gives 00008, while 12a is passed over and the series starts at 1.
  // Five digits are a minimum width, so 99999 is followed by 100000 and does not wrap.
  const std::vector<Case> cases{
      {{}, QStringLiteral("KTH-2025-00001")},
      {{invoiceNumbered("KTH-2025-007")}, QStringLiteral("KTH-2025-00008")},
      {{invoiceNumbered("KTH-2025-12a")}, QStringLiteral("KTH-2025-00001")},
      {{invoiceNumbered("KTH-2024-00031")}, QStringLiteral("KTH-2025-00001")},
      {{invoiceNumbered("POS-2025-00040"), invoiceNumbered("KTH-2025-99999")}, QStringLiteral("KTH-2025-100000")},
  };
  for (const Case& c : cases) EXPECT_EQ(pos_checkout::nextNumber(c.invoices, in2025, QStringLiteral("KTH")), c.expected);
  // The highest number decides, not how many invoices there are: 7 and 12 give 13.
  EXPECT_EQ(pos_checkout::nextNumber({invoiceNumbered("POS-2026-00007"), invoiceNumbered("POS-2026-00012")},
                                     QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QStringLiteral("POS")),
            QStringLiteral("POS-2026-00013"));
}

TEST(PosReturns, TheReturnInvoiceCopiesTheChosenLinesNegated) {
  const Invoice sold = sale({line("a", QStringLiteral("i1"), "Miell", 3), line("b", std::nullopt, "Punë", 2)});
  const QDateTime now(QDate(2026, 5, 4), QTime(15, 30));
  // Line b is chosen with quantity 0, so it must not reach the return at all.
  const Invoice back =
      pos_checkout::returnInvoiceFor(now, QStringLiteral("KTH-2026-00001"), {{"a", 1}, {"b", 0}}, sold);
  EXPECT_EQ(back.returnOf, u"s1");
  EXPECT_EQ(back.note, QString::fromUtf8("Kthim për 2026-001"));
  EXPECT_EQ(back.date, QDate(2026, 5, 4));
  EXPECT_EQ(back.partnerName, sold.partnerName);
  ASSERT_EQ(back.lines.size(), 1u);
  const InvoiceLine& taken = back.lines.front();
  // The copied line gets an id of its own, so it cannot be mistaken for the line sold.
  EXPECT_NE(taken.id, u"a");
  EXPECT_EQ(taken.quantity, -1);
  EXPECT_EQ(taken.itemId, u"i1");
  EXPECT_EQ(taken.batch, u"L1");
  // The batch is carried over but the expiry date is not, although the sold line has both.
  EXPECT_FALSE(taken.expiryDate);
  // A negative line's money is exactly the negative of the positive line's.
  InvoiceLine positive = taken;
  // Only the sign of the quantity differs between the two lines, so the exact comparisons below
  // show that rounding treats both signs alike.
  positive.quantity = 1;
  EXPECT_EQ(taken.net(), -positive.net());
  EXPECT_EQ(taken.vat(), -positive.vat());
}

TEST(PosCheckoutInvoice, LinesArePricedByTheCompanysVatRegistration) {
  const PosLine ticket{.id = QStringLiteral("l1"), .name = QStringLiteral("Qira ditore"), .unitGross = 11.80,
                       .quantity = 2, .unit = QString::fromUtf8("ditë")};
  const Partner buyer = pos_checkout::walkInFor(QStringLiteral("c1"));
  const QDateTime at(QDate(2026, 7, 1), QTime(18, 5));
  Company registered{.id = QStringLiteral("c1")};
  registered.isVatRegistered = true;
  const Invoice vatInvoice =
      pos_checkout::invoiceFor(at, registered, buyer, {ticket}, QStringLiteral("Kontrata R-1"), QStringLiteral("POS-2026-00001"));
  ASSERT_EQ(vatInvoice.lines.size(), 1u);
  // 11.80 with 18 % VAT is 10 net. The division need not come out exact in a double, hence the
  // tolerance.
  EXPECT_NEAR(vatInvoice.lines[0].unitPrice, 10, 1e-12);
  EXPECT_EQ(vatInvoice.lines[0].vatRate, VatRate::standard);
  EXPECT_EQ(vatInvoice.lines[0].account, u"7100");
  EXPECT_DOUBLE_EQ(vatInvoice.gross(), 23.60);
  EXPECT_EQ(vatInvoice.partnerName, QString::fromUtf8("Konsumatori i fundit"));

  // Everything but the registration flag is copied, so the flag alone explains the different price
  // and rate.
  Company unregistered = registered;
  unregistered.isVatRegistered = false;
  const Invoice plain = pos_checkout::invoiceFor(at, unregistered, buyer, {ticket}, {}, QStringLiteral("POS-2026-00002"));
  // Without registration there is no VAT to take out: the ticket's price is used unchanged and can
  // be compared exactly.
  EXPECT_EQ(plain.lines[0].unitPrice, 11.80);
  EXPECT_EQ(plain.lines[0].vatRate, VatRate::exempt);
}

TEST(PosPayMethods, KeysCodesAndThePrimaryPayment) {
  EXPECT_EQ(posPayMethodOf(QStringLiteral("card")), PosPayMethod::card);
  EXPECT_EQ(fiscalCodeOf(posPayMethodOf(QStringLiteral("card"))), 2);
  // Keys are matched by case: "Cash" is not a known key and falls back to bank, not to cash.
  EXPECT_EQ(posPayMethodOf(QStringLiteral("Cash")), PosPayMethod::bank);
  EXPECT_EQ(fiscalCodeOf(PosPayMethod::bank), 6);
  EXPECT_EQ(toString(PosPayMethod::voucher), u"PosPayMethod.voucher");
  EXPECT_EQ(PosTender{}.primary(), PosPayMethod::cash);
  // The largest payment is the primary one, not the first. Cash and bank tie at 7 and the one
  // listed earlier wins; with no payments at all the answer is cash.
  EXPECT_EQ((PosTender{.payments = {{PosPayMethod::card, 5}, {PosPayMethod::cash, 7}, {PosPayMethod::bank, 7}}}.primary()),
            PosPayMethod::cash);
}

}  // namespace
}  // namespace vt
