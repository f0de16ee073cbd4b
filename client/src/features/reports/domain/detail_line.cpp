/*
 * Flattens the matching documents into one row per line, testing each document as a whole before
 * looking at its lines, then sorts the rows; every row holds its document by value.
 */
#include "features/reports/domain/detail_line.h"

#include <algorithm>

namespace vt {

QList<DetailLine> DetailLine::of(const QList<Invoice>& invoices, const QDate& from, const QDate& to, InvoiceKind kind,
                                 const std::optional<QString>& itemId, const std::optional<QString>& partnerId) {
  QList<DetailLine> lines;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != kind) continue;
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    if (invoice.date < from || invoice.date > to) continue;
    if (partnerId && invoice.partnerId != *partnerId) continue;
    for (const InvoiceLine& line : invoice.lines) {
      // Drops just this line: the document's other lines can still match.
      if (itemId && line.itemId != itemId) continue;
      lines.append({invoice, line});
    }
  }
  // Lines of one document tie on date and number, so the sort must be stable to keep them in
  // document order.
  std::stable_sort(lines.begin(), lines.end(), [](const DetailLine& a, const DetailLine& b) {
    if (a.invoice.date != b.invoice.date) return a.invoice.date < b.invoice.date;
    return a.invoice.number < b.invoice.number;
  });
  return lines;
}

}  // namespace vt
