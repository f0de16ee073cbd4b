/*
 * Works out the amount that stands between the company and the invoice's partner: net plus VAT for
 * a sale, costing figures for an import, and net with any billed VAT less withholding for other
 * purchases.
 */
#include "features/invoices/domain/partner_amount.h"

#include "features/invoices/domain/import_costing.h"
#include "platform/utils/money_format.h"

namespace vt {

double partnerAmount(const Invoice& invoice) {
  const double net = invoice.net();
  const double vat = invoice.vat();
  if (invoice.kind == InvoiceKind::sale) return cents(net + vat);
  const DocType type = invoice.type();
  if (type == DocType::purchaseImport) {
    const ImportCosting costing = ImportCosting::fromExtra(invoice.extra);
    // Two lines of the entry, each in cents.
    return cents(cents(costing.supplierValue(invoice.lines)) +
                 cents(costing.transport + costing.surcharge + costing.afterCosts));
  }
  const double owed = invoice.reverseCharge ? net : cents(net + vat);
  // With net 100.00, VAT 18.00 and a withholding of 0.09, this gives 118.00 − 9.00 = 109.00.
  return cents(owed - cents(net * facts(type).withholding));
}

}  // namespace vt
