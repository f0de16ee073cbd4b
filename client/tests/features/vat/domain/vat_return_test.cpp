/*
 * Feeds hand-built invoices to VatReturn::forMonth and checks the bases, output and input VAT, and
 * payable amount it works out. One test covers which documents enter a month and under which rate
 * they are summed; the other covers purchases that give no deduction. Nothing is shared between
 * the tests, and each invoice has a single line of quantity 1, so its price is also its net.
 */
#include "features/vat/domain/vat_return.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

Invoice doc(InvoiceKind kind, QDate date, double price, VatRate rate,
            InvoiceStatus status = InvoiceStatus::issued) {
  return Invoice{.kind = kind,
                 .date = date,
                 .status = status,
                 .lines = {InvoiceLine{.description = "x", .quantity = 1, .unitPrice = price, .vatRate = rate}}};
}

// Four of the seven sales count: 31 March, the paid one, the zero-rated and the exempt. The date
// passed is 10 March, so its day does not limit the month. Zero and exempt share one base, 30 + 20
// = 50, and output VAT is 100 × 0.18 + 50 × 0.08 = 22.
TEST(VatReturnTest, CountsOnlyIssuedDocumentsOfTheMonth) {
  const QDate march(2025, 3, 10);
  const QList<Invoice> invoices{
      doc(InvoiceKind::sale, QDate(2025, 3, 31), 100, VatRate::standard),
      doc(InvoiceKind::sale, QDate(2025, 4, 1), 100, VatRate::standard),
      doc(InvoiceKind::sale, QDate(2025, 3, 5), 100, VatRate::standard, InvoiceStatus::draft),
      doc(InvoiceKind::sale, QDate(2025, 3, 5), 100, VatRate::standard, InvoiceStatus::cancelled),
      doc(InvoiceKind::sale, QDate(2025, 3, 5), 50, VatRate::reduced, InvoiceStatus::paid),
      doc(InvoiceKind::sale, QDate(2025, 3, 5), 30, VatRate::zero),
      doc(InvoiceKind::sale, QDate(2025, 3, 5), 20, VatRate::exempt),
  };
  const VatReturn vat = VatReturn::forMonth(invoices, march);
  EXPECT_EQ(vat.sales.size(), 4);
  EXPECT_DOUBLE_EQ(vat.salesStandard, 100.0);
  EXPECT_DOUBLE_EQ(vat.salesReduced, 50.0);
  EXPECT_DOUBLE_EQ(vat.salesExempt, 50.0);
  EXPECT_DOUBLE_EQ(vat.outputVat, 22.0);
  EXPECT_DOUBLE_EQ(vat.payable(), 22.0);
  EXPECT_EQ(vat.periodLabel(), "03/2025");
  EXPECT_DOUBLE_EQ(VatReturn::forMonth({}, march).payable(), 0.0);
}

// The reverse charge is taxed at 18 % although its line is at the reduced rate. The blocked
// purchase lands at 200 × 1.18 = 236.
TEST(VatReturnTest, ReverseChargeAndNonDeductiblePurchasesDeductNothing) {
  const QDate month(2025, 1, 1);
  Invoice reverse = doc(InvoiceKind::purchase, month, 100, VatRate::reduced);
  reverse.reverseCharge = true;
  Invoice blocked = doc(InvoiceKind::purchase, month, 200, VatRate::standard);
  blocked.extra = Json::object({{"vat_deductible", false}});
  const Invoice normal = doc(InvoiceKind::purchase, month, 100, VatRate::standard);
  const VatReturn vat = VatReturn::forMonth({reverse, blocked, normal}, month);
  EXPECT_DOUBLE_EQ(vat.reverseChargeVat, 18.0);
  // Filed as the purchase book files them: the reverse charge in no base,
  // the non-deductible purchase at its gross among the exempt ones.
  EXPECT_DOUBLE_EQ(vat.purchasesStandard, 100.0);
  EXPECT_DOUBLE_EQ(vat.purchasesReduced, 0.0);
  EXPECT_DOUBLE_EQ(vat.purchasesExempt, 236.0);
  EXPECT_DOUBLE_EQ(vat.inputVat, 18.0);
  EXPECT_DOUBLE_EQ(vat.payable(), -18.0);
  EXPECT_DOUBLE_EQ(vat.creditCarried(), 18.0);
  // Leaving out the reverse charge must not change what is payable.
  EXPECT_DOUBLE_EQ(VatReturn::forMonth({blocked, normal}, month).payable(), vat.payable());
}

}  // namespace
}  // namespace vt
