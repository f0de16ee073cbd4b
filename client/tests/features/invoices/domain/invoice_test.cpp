/*
 * Pins the money and status rules of `Invoice` as plain value tests, with no store or screen
 * behind them. Most tests build an invoice with designated initializers or `issuedFor`, then read
 * derived values that come from its lines, payments, stored status and `extra` map. Amounts flow
 * from rounded line sums to gross, paid and outstanding, and these together with the stored status
 * decide `derivedStatus` and `isOverdue`. The tests share no state and can run in any order.
 */
#include "features/invoices/domain/invoice.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

InvoiceLine line(double quantity, double unitPrice, VatRate vatRate = VatRate::standard) {
  return InvoiceLine{.quantity = quantity, .unitPrice = unitPrice, .vatRate = vatRate};
}

// An issued document whose gross is `gross` (no VAT) with one payment per amount.
Invoice issuedFor(double gross, const std::vector<double>& payments, InvoiceStatus status = InvoiceStatus::issued) {
  // One exempt line of quantity 1 makes the gross equal `gross` exactly, so the payment cases
  // below need no VAT arithmetic. A negative `gross` gives a document that is owed the other way
  // round.
  Invoice invoice{.status = status, .lines = {line(1, gross, VatRate::exempt)}};
  for (double amount : payments) invoice.payments.push_back(Payment{.date = QDate(2026, 1, 2), .amount = amount});
  return invoice;
}

}  // namespace

TEST(InvoiceEnums, NamesAndOpenStatuses) {
  EXPECT_EQ(toName(InvoiceKind::purchase), QStringLiteral("purchase"));
  EXPECT_EQ(invoiceKindFromName(QStringLiteral("sale")), InvoiceKind::sale);
  // Names are matched by exact case, and an unknown name gives an empty result instead of a
  // default kind.
  EXPECT_FALSE(invoiceKindFromName(QStringLiteral("Sale")));
  const char* names[] = {"draft", "issued", "partiallyPaid", "paid", "cancelled"};
  const bool open[] = {false, true, true, false, false};
  // This must be an ASSERT: the loop indexes `allInvoiceStatuses()` by position, so a shorter list
  // would be read past its end. The three lists run in parallel, so a new status needs an entry in
  // both arrays at the same place.
  ASSERT_EQ(allInvoiceStatuses().size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const InvoiceStatus status = allInvoiceStatuses()[i];
    EXPECT_EQ(toName(status), QString::fromUtf8(names[i]));
    EXPECT_EQ(invoiceStatusFromName(QString::fromUtf8(names[i])), status);
    EXPECT_EQ(isOpen(status), open[i]) << names[i];
  }
  EXPECT_FALSE(invoiceStatusFromName(QStringLiteral("partially_paid")));
}

TEST(InvoiceTotals, SumsOfRoundedLineAmounts) {
  // The VAT of one line is 18 % of 0.07, that is 0.0126, rounded to 0.01 before the three lines
  // are added.
  const Invoice invoice{.lines = {line(1, 0.07), line(1, 0.07), line(1, 0.07)},
                        .payments = {Payment{.amount = 0.1}, Payment{.amount = 0.04}}};
  EXPECT_DOUBLE_EQ(invoice.net(), 0.21);
  // 18 % of 0.21 would be 0.04; each line's VAT is 0.01.
  EXPECT_DOUBLE_EQ(invoice.vat(), 0.03);
  EXPECT_DOUBLE_EQ(invoice.gross(), 0.24);
  EXPECT_DOUBLE_EQ(invoice.paid(), 0.14);
  // Outstanding is gross less paid: 0.24 - 0.14 = 0.10.
  EXPECT_DOUBLE_EQ(invoice.outstanding(), 0.1);
}

TEST(InvoiceTotals, ByRateInOrderOfFirstOccurrence) {
  const Invoice invoice{
      .lines = {line(1, 0.07), line(2, 10, VatRate::reduced), line(1, 0.07), line(3, 1, VatRate::zero)}};
  // The two standard lines join although another rate stands between them. Their VAT is 0.01 +
  // 0.01 = 0.02, while 18 % of the joined net 0.14 would round to 0.03. The zero rate keeps its
  // entry even though its VAT is 0.
  EXPECT_EQ(invoice.byRate(),
            (std::vector<RateTotal>{
                {VatRate::standard, 0.14, 0.02}, {VatRate::reduced, 20.0, 1.6}, {VatRate::zero, 3.0, 0.0}}));
}

TEST(InvoiceTotals, EmptyInvoice) {
  const Invoice invoice{.status = InvoiceStatus::issued};
  EXPECT_EQ(invoice.net(), 0.0);
  EXPECT_EQ(invoice.vat(), 0.0);
  EXPECT_EQ(invoice.gross(), 0.0);
  EXPECT_TRUE(invoice.byRate().empty());
  // Nothing is outstanding here, yet the invoice does not turn paid: a gross of 0 without payments
  // leaves the stored status alone.
  EXPECT_EQ(invoice.derivedStatus(), InvoiceStatus::issued);
  EXPECT_EQ(invoice.copyWith({.status = InvoiceStatus::draft}).derivedStatus(), InvoiceStatus::draft);
}

TEST(InvoiceStatusRule, DerivedFromGrossAndPayments) {
  struct Case {
    double gross;
    std::vector<double> payments;
    InvoiceStatus stored;
    InvoiceStatus expected;
  };
  const InvoiceStatus issued = InvoiceStatus::issued;
  // Payments are compared to the cent: 99.996 rounds to 100.00 and settles the invoice, while
  // 99.99 is one cent short. With a negative gross, -49.996 settles -50, but -49.99 leaves it
  // issued instead of partially paid. Draft and cancelled stay as stored whatever was paid.
  const Case cases[] = {
      {100.0, {99.996}, issued, InvoiceStatus::paid},
      {100.0, {60, 40}, InvoiceStatus::partiallyPaid, InvoiceStatus::paid},
      {100.0, {99.99}, issued, InvoiceStatus::partiallyPaid},
      {100.0, {0}, issued, issued},
      {100.0, {-5}, issued, issued},
      {100.0, {120}, issued, InvoiceStatus::paid},
      {0.0, {}, issued, issued},
      {-50.0, {}, issued, issued},
      {-50.0, {-50.0}, issued, InvoiceStatus::paid},
      {-50.0, {-49.996}, issued, InvoiceStatus::paid},
      {-50.0, {-49.99}, issued, issued},
      {100.0, {100}, InvoiceStatus::cancelled, InvoiceStatus::cancelled},
      {100.0, {100}, InvoiceStatus::draft, InvoiceStatus::draft},
  };
  for (const Case& c : cases) {
    // The message prints just the first payment, so a failure of the {60, 40} case reads "paid
    // 60".
    EXPECT_EQ(issuedFor(c.gross, c.payments, c.stored).derivedStatus(), c.expected)
        << c.gross << " paid " << (c.payments.empty() ? 0 : c.payments[0]) << " stored "
        << toName(c.stored).toStdString();
  }
}

TEST(InvoiceStatusRule, OverdueFromTheFirstMomentOfTheDueDay) {
  Invoice invoice = issuedFor(100, {40});
  invoice.dueDate = QDate(2026, 3, 5);
  // `startOfDay` uses local time, so the edge lies at the local start of 5 March and the checks
  // one second to either side hold in any time zone.
  const QDateTime dueDayStart = QDate(2026, 3, 5).startOfDay();
  EXPECT_TRUE(invoice.isOverdue(dueDayStart.addSecs(1)));
  EXPECT_FALSE(invoice.isOverdue(dueDayStart.addSecs(-1)));
  EXPECT_TRUE(invoice.copyWith({.status = InvoiceStatus::partiallyPaid}).isOverdue(dueDayStart.addDays(3)));
  const QDateTime later = dueDayStart.addDays(30);
  EXPECT_FALSE(invoice.copyWith({.status = InvoiceStatus::draft}).isOverdue(later));
  EXPECT_FALSE(invoice.copyWith({.status = InvoiceStatus::paid}).isOverdue(later));
  // The new list replaces the payment of 40. The stored status is still issued, so it is the
  // settled amount that keeps the invoice from being overdue; the 150 below shows the same for an
  // overpaid one.
  EXPECT_FALSE(invoice.copyWith({.payments = std::vector<Payment>{Payment{.amount = 100}}}).isOverdue(later));
  EXPECT_FALSE(invoice.copyWith({.payments = std::vector<Payment>{Payment{.amount = 150}}}).isOverdue(later));
}

TEST(InvoiceFacts, TypeAndOrder) {
  // Without a `docType` the type follows from the kind; an explicit one wins, as the credit note
  // shows.
  EXPECT_EQ(Invoice{.kind = InvoiceKind::purchase}.type(), DocType::purchaseLocal);
  EXPECT_EQ(Invoice{.kind = InvoiceKind::sale}.type(), DocType::saleLocal);
  EXPECT_EQ((Invoice{.kind = InvoiceKind::sale, .docType = DocType::creditNote}.type()), DocType::creditNote);

  EXPECT_TRUE((Invoice{.status = InvoiceStatus::draft, .intro = "Porosi nr. 7"}.isOrder()));
  EXPECT_FALSE((Invoice{.status = InvoiceStatus::issued, .intro = "POROSI"}.isOrder()));
  EXPECT_FALSE((Invoice{.status = InvoiceStatus::draft, .intro = " porosi"}.isOrder()));
}

TEST(InvoiceFacts, ReadFromExtra) {
  struct Case {
    Json extra;
    bool vatDeductible;
    bool keepsItemCosts;
  };
  // Only real JSON booleans are taken. The text "false", a null and the number 1 fall back to the
  // defaults, which are true for `vatDeductible` and false for `keepsItemCosts`.
  const Case cases[] = {
      {Json::object(), true, false},
      {{{"vat_deductible", false}, {"keep_item_costs", true}}, false, true},
      {{{"vat_deductible", "false"}, {"keep_item_costs", "true"}}, true, false},
      {{{"vat_deductible", nullptr}, {"keep_item_costs", 1}}, true, false},
  };
  for (const Case& c : cases) {
    const Invoice invoice{.extra = c.extra};
    EXPECT_EQ(invoice.vatDeductible(), c.vatDeductible) << c.extra.dump();
    EXPECT_EQ(invoice.keepsItemCosts(), c.keepsItemCosts) << c.extra.dump();
  }

  const Invoice linked{.extra = {{"created_by", "Arta"}, {"deliveryNoteId", "dn-1"}, {"invoiceId", "inv-9"}}};
  EXPECT_EQ(linked.createdBy(), QStringLiteral("Arta"));
  EXPECT_EQ(linked.deliveryNoteId(), QStringLiteral("dn-1"));
  EXPECT_EQ(linked.invoicedAs(), QStringLiteral("inv-9"));
  const Invoice plain;
  // A missing creator reads as an empty string, while a missing link is `nullopt`, so callers have
  // to test the two differently.
  EXPECT_EQ(plain.createdBy(), QString());
  EXPECT_EQ(plain.deliveryNoteId(), std::nullopt);
  EXPECT_EQ(plain.invoicedAs(), std::nullopt);
}

TEST(InvoiceFacts, CopyWithReplacesOnlyWhatIsGiven) {
  const Invoice invoice{.companyId = "c1", .number = "F-2026-001", .note = "a", .extra = {{"created_by", "Arta"}}};
  // The flag is added to a copy of the map, so the original still reads as deductible below.
  Json extra = invoice.extra;
  extra["vat_deductible"] = false;
  const Invoice changed = invoice.copyWith({.note = "b", .docType = DocType::saleCash, .extra = extra});
  EXPECT_EQ(changed.id, invoice.id);
  EXPECT_EQ(changed.number, invoice.number);
  EXPECT_EQ(changed.note, QStringLiteral("b"));
  EXPECT_EQ(changed.type(), DocType::saleCash);
  EXPECT_FALSE(changed.vatDeductible());
  EXPECT_TRUE(invoice.vatDeductible());
  // An empty change must give an equal invoice, the id included.
  EXPECT_EQ(invoice.copyWith({}), invoice);
}

}  // namespace vt
