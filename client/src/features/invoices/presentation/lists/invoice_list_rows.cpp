/*
 * Bundles a list with its search keys and outstanding sum, keeping keys[i] matched to invoices[i].
 */
#include "features/invoices/presentation/lists/invoice_list_rows.h"

#include <utility>

namespace vt {

InvoiceListRows invoiceListRows(QList<Invoice> invoices) {
  InvoiceListRows rows;
  rows.keys.reserve(static_cast<size_t>(invoices.size()));
  for (const Invoice& invoice : std::as_const(invoices)) rows.keys.push_back(searchKeysOf(invoice));
  rows.outstanding = outstandingOf(invoices);
  // The move comes last because the keys and the sum are read from the list before it is emptied.
  rows.invoices = std::move(invoices);
  return rows;
}

InvoiceListRows invoiceListRows(const QList<Invoice>& all, InvoiceKind kind) {
  return invoiceListRows(invoicesOfKind(all, kind));
}

}  // namespace vt
