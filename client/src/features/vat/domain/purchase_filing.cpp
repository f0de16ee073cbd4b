/*
 * Sorts each purchase line into one filing class and works out the amount to file for it.
 */
#include "features/vat/domain/purchase_filing.h"

#include "platform/utils/money_format.h"

namespace vt {

// The order of the tests matters: a zero-rated line on a non-deductible purchase is still exempt,
// so nonDeductible holds taxed lines only.
PurchaseFiling filingOf(const Invoice& purchase, const InvoiceLine& line) {
  if (purchase.reverseCharge) return PurchaseFiling::reverseCharge;
  if (line.vatRate == VatRate::zero || line.vatRate == VatRate::exempt) return PurchaseFiling::exempt;
  if (!purchase.vatDeductible()) return PurchaseFiling::nonDeductible;
  return line.vatRate == VatRate::reduced ? PurchaseFiling::reduced : PurchaseFiling::standard;
}

double filedAmount(const Invoice& purchase, const InvoiceLine& line) {
  if (filingOf(purchase, line) == PurchaseFiling::nonDeductible) return cents(line.net() + line.vat());
  return line.net();
}

// Lines are rounded before summing: two of 0.14 net give 0.03 each, so 0.06, not 0.05.
double reverseChargeVat(const Invoice& purchase) {
  double sum = 0.0;
  for (const InvoiceLine& line : purchase.lines) sum += cents(line.net() * 0.18);
  return cents(sum);
}

}  // namespace vt
