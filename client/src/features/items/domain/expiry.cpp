/*
 * Picks the lines of purchase invoices, neither draft nor cancelled, that expire within 90 days,
 * and orders them by urgency.
 */
#include "features/items/domain/expiry.h"

#include <algorithm>

namespace vt {

QList<ExpiringBatch> Expiry::alerts(const QList<Invoice>& invoices, const QDate& today) {
  QList<ExpiringBatch> batches;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != InvoiceKind::purchase) continue;
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    for (const InvoiceLine& line : invoice.lines) {
      if (!line.expiryDate || !line.expiryDate->isValid()) continue;
      // Calendar days, so that a change of the clock moves nothing.
      const int days = static_cast<int>(today.daysTo(*line.expiryDate));
      // Past dates pass too: a batch that expired five days ago has -5 and sorts first.
      if (days <= 90) batches.append({invoice, line, days});
    }
  }
  // Stable, so batches with equal days keep their invoice and line order.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const ExpiringBatch& a, const ExpiringBatch& b) { return a.daysLeft < b.daysLeft; });
  return batches;
}

}  // namespace vt
