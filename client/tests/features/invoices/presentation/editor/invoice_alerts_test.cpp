/*
 * Checks the notice an invoice editor can show about the company's VAT. A company outside VAT sees
 * its turnover for the year against the threshold, and a registered one sees the month's VAT on
 * sales less that on purchases. The notice is worked out from the invoice list and the given day.
 */
#include "features/invoices/presentation/editor/invoice_alerts.h"

#include <gtest/gtest.h>

#include "platform/utils/money_format.h"

namespace vt {
namespace {

// One exempt line of quantity 1, so the document's net and gross both equal the price.
Invoice doc(InvoiceKind kind, QDate date, double price, InvoiceStatus status = InvoiceStatus::issued) {
  return Invoice{.kind = kind,
                 .date = date,
                 .status = status,
                 .lines = {InvoiceLine{.description = "x", .quantity = 1, .unitPrice = price, .vatRate = VatRate::exempt}}};
}

TEST(InvoiceAlertsTest, TurnoverAgainstTheThreshold) {
  const auto en = lookupAppL10n("en");
  const Company outside{.isVatRegistered = false};
  const QDate at(2026, 6, 1);
  // Two of these count: 30100 - 100 = 30000. The draft, the cancelled sale, the purchase and the
  // sale of 2025 stay out. Landing exactly on the threshold already counts as passing it.
  const QList<Invoice> invoices{doc(InvoiceKind::sale, QDate(2026, 1, 5), 30100),
                                doc(InvoiceKind::sale, QDate(2026, 2, 5), -100),
                                doc(InvoiceKind::sale, QDate(2026, 2, 5), 500, InvoiceStatus::draft),
                                doc(InvoiceKind::sale, QDate(2026, 2, 5), 500, InvoiceStatus::cancelled),
                                doc(InvoiceKind::purchase, QDate(2026, 2, 5), 500),
                                doc(InvoiceKind::sale, QDate(2025, 2, 5), 500)};
  EXPECT_DOUBLE_EQ(InvoiceAlerts::yearTurnover(invoices, 2026), 30000.0);
  EXPECT_TRUE(InvoiceAlerts::isWarning(outside, invoices, at));
  EXPECT_EQ(InvoiceAlerts::text(*en, outside, invoices, at),
            "Turnover 2026 is " + formatMoney(30000) + ": the " + formatMoney(30000) +
                " VAT threshold is passed, registration for VAT is required within 15 days.");
  EXPECT_EQ(InvoiceAlerts::text(*en, outside, {}, at), "Turnover 2026: " + formatMoney(0) + " of the " + formatMoney(30000) + " VAT threshold");
}

TEST(InvoiceAlertsTest, VatPositionOfTheMonth) {
  const auto en = lookupAppL10n("en");
  const Company registered{.isVatRegistered = true};
  const QDate at(2026, 3, 20);
  // A month without invoices gives no text, unlike the turnover notice, which is shown even at
  // zero.
  EXPECT_FALSE(InvoiceAlerts::text(*en, registered, {}, at));
  Invoice purchase = doc(InvoiceKind::purchase, QDate(2026, 3, 2), 100);
  // The standard rate of 18% on 100 gives 18 of purchase VAT against no sales, hence a credit of
  // 18. The expected text uses the minus sign U+2212, not a hyphen.
  purchase.lines.front().vatRate = VatRate::standard;
  EXPECT_EQ(InvoiceAlerts::text(*en, registered, {purchase}, at),
            "VAT 03/2026: " + formatMoney(18) + " credit (sales " + formatMoney(0) + " " + QChar(0x2212) +
                " purchases " + formatMoney(18) + ")");
  // The turnover is far above 30000, but the threshold does not concern a company that is already
  // registered.
  EXPECT_FALSE(InvoiceAlerts::isWarning(registered, {doc(InvoiceKind::sale, at, 50000)}, at));
}

}  // namespace
}  // namespace vt
