/*
 * Checks the words and tones a list row shows for an invoice: the status pill from statusLook, and
 * the title, detail and outstanding texts from invoiceRowTexts. Each test builds small invoices
 * with invoiceOf and compares the exact result, so separators, date format and the order of the
 * detail's parts are fixed here too. Due dates are judged against a fixed time for the pill.
 */
#include "features/invoices/presentation/lists/invoice_row_look.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

const QDateTime kNow(QDate(2026, 5, 20), QTime(10, 0));

// The line carries standard VAT, so the amount owed is more than `net`: the tests count on 118 for
// a net of 100. Number, partner and issue date are the same for each invoice, which lets the tests
// spell out whole row texts.
Invoice invoiceOf(InvoiceStatus status, double net, double paid, QDate due, InvoiceKind kind = InvoiceKind::sale) {
  Invoice invoice{.companyId = "c1",
                  .kind = kind,
                  .number = "F-1",
                  .partnerName = "Alfa",
                  .date = QDate(2026, 4, 1),
                  .dueDate = due,
                  .status = status};
  invoice.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = VatRate::standard});
  if (paid != 0) invoice.payments.push_back(Payment{.amount = paid});
  return invoice;
}

TEST(StatusPillTest, EachStatusAndSignHasItsLook) {
  const QDate past(2026, 5, 1);
  const QDate future(2026, 6, 1);
  struct Case {
    const char* name;
    Invoice invoice;
    const char* text;
    PillTone tone;
  };
  // Being past due turns only issued and partly paid invoices into "Overdue"; draft, paid and
  // cancelled keep their own look. The negative invoice is past due too but stays "Issued". It has
  // no document type, so the sign of its amount is what decides.
  const std::vector<Case> cases{
      {"draft", invoiceOf(InvoiceStatus::draft, 100, 0, past), "Draft", PillTone::neutral},
      {"issued, not due", invoiceOf(InvoiceStatus::issued, 100, 0, future), "Issued", PillTone::accent},
      {"issued, past due", invoiceOf(InvoiceStatus::issued, 100, 0, past), "Overdue", PillTone::danger},
      {"partly paid, not due", invoiceOf(InvoiceStatus::partiallyPaid, 100, 50, future), "Partly paid",
       PillTone::warning},
      {"partly paid, past due", invoiceOf(InvoiceStatus::partiallyPaid, 100, 50, past), "Overdue", PillTone::danger},
      {"paid late", invoiceOf(InvoiceStatus::paid, 100, 118, past), "Paid", PillTone::success},
      {"cancelled, past due", invoiceOf(InvoiceStatus::cancelled, 100, 0, past), "Cancelled", PillTone::neutral},
      {"credit note past due", invoiceOf(InvoiceStatus::issued, -100, 0, past), "Issued", PillTone::accent},
  };
  for (const Case& c : cases) {
    const StatusLook look = statusLook(c.invoice, kNow);
    EXPECT_STREQ(look.text.en, c.text) << c.name;
    EXPECT_EQ(look.tone, c.tone) << c.name;
  }
  EXPECT_STREQ(statusLook(invoiceOf(InvoiceStatus::draft, 1, 0, past), kNow).text.sq, "Draft");
}

TEST(InvoiceRowTextsTest, PurchaseNumbersDocumentTypeCreatorAndVatNote) {
  const std::shared_ptr<const AppL10n> l10n = lookupAppL10n(QStringLiteral("en"));
  Invoice purchase = invoiceOf(InvoiceStatus::issued, 100, 0, QDate(2026, 5, 1), InvoiceKind::purchase);
  purchase.number = "B-7";
  InvoiceRowTexts row = invoiceRowTexts(purchase, *l10n);
  EXPECT_EQ(row.title, "B-7 · Alfa");
  // Without a supplier number the invoice's own number is already in the title, so the detail must
  // not repeat it.
  EXPECT_FALSE(row.detail.contains("B-7"));
  EXPECT_EQ(row.detail, "01.04.2026 · due date 01.05.2026");

  // With a supplier number the title shows that one, and the own number moves to the front of the
  // detail.
  purchase.supplierNumber = "S/99";
  purchase.docType = DocType::purchaseImport;
  purchase.extra = Json{{"created_by", "Arta"}, {"vat_deductible", false}};
  row = invoiceRowTexts(purchase, *l10n);
  EXPECT_EQ(row.title, "S/99 · Alfa");
  EXPECT_EQ(row.detail, QStringLiteral("B-7 · Import purchase") +
                            " · 01.04.2026 · due date 01.05.2026 · Entered by Arta · VAT not deductible");
  // The import's VAT is owed to customs, not to the supplier.
  EXPECT_EQ(row.outstanding, QStringLiteral("outstanding 100,00\u00A0€"));

  Invoice sale = invoiceOf(InvoiceStatus::issued, 100, 0, QDate(2026, 5, 1));
  sale.docType = DocType::saleLocal;
  // The same flag as on the purchase, but a sale shows no VAT note, and the local sale type is not
  // named either.
  sale.extra = Json{{"vat_deductible", false}};
  EXPECT_EQ(invoiceRowTexts(sale, *l10n).detail, "01.04.2026 · due date 01.05.2026");
}

TEST(InvoiceRowTextsTest, OutstandingOnlyForOpenInvoicesWithMoneyDue) {
  const std::shared_ptr<const AppL10n> l10n = lookupAppL10n(QStringLiteral("en"));
  const QDate due(2026, 6, 1);
  EXPECT_TRUE(invoiceRowTexts(invoiceOf(InvoiceStatus::issued, -50, 0, due), *l10n).outstanding.isEmpty());
  EXPECT_TRUE(invoiceRowTexts(invoiceOf(InvoiceStatus::draft, 50, 0, due), *l10n).outstanding.isEmpty());
  EXPECT_TRUE(invoiceRowTexts(invoiceOf(InvoiceStatus::cancelled, 50, 0, due), *l10n).outstanding.isEmpty());
  // 100 net with VAT is 118, less the 18 paid leaves 100; a total taken without VAT would show 82.
  EXPECT_EQ(invoiceRowTexts(invoiceOf(InvoiceStatus::partiallyPaid, 100, 18, due), *l10n).outstanding,
            QStringLiteral("outstanding 100,00\u00A0€"));
}

}  // namespace
}  // namespace vt
