#pragma once

#include <QList>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/invoices/presentation/lists/invoice_list_filter.h"

namespace vt {

// An invoice list before its filters: the invoices of one kind, newest
// invoice date first, with their search keys and the money still open. Plain
// values only, so that a long list can be worked out on a worker thread.
struct InvoiceListRows {
  QList<Invoice> invoices;
  std::vector<InvoiceSearchKeys> keys;
  double outstanding = 0;
};

// The rows of `invoices` in the order given.
InvoiceListRows invoiceListRows(QList<Invoice> invoices);
// The rows of the invoices of `kind` among `all`, newest first.
InvoiceListRows invoiceListRows(const QList<Invoice>& all, InvoiceKind kind);

}  // namespace vt
