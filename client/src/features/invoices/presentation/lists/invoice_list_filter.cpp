/*
 * Picks, sorts, sums and matches invoices for the lists. PreparedQuery folds the texts of a query
 * once and InvoiceSearchKeys those of an invoice, so that passes() compares ready strings for each
 * pair. passesQuery does both preparations for a single check.
 */
#include "features/invoices/presentation/lists/invoice_list_filter.h"

#include <algorithm>
#include <vector>

#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"

namespace vt {

QList<Invoice> invoicesOfKind(const QList<Invoice>& invoices, InvoiceKind kind) {
  // Positions are sorted rather than the invoices, which are large to move.
  std::vector<qsizetype> order;
  order.reserve(static_cast<std::size_t>(invoices.size()));
  for (qsizetype i = 0; i < invoices.size(); ++i)
    if (invoices[i].kind == kind) order.push_back(i);
  // The stable sort leaves invoices of the same date in the order they came in.
  std::stable_sort(order.begin(), order.end(),
                   [&invoices](qsizetype a, qsizetype b) { return invoices[a].date > invoices[b].date; });
  QList<Invoice> chosen;
  chosen.reserve(static_cast<qsizetype>(order.size()));
  for (const qsizetype i : order) chosen.append(invoices[i]);
  return chosen;
}

double outstandingOf(const QList<Invoice>& invoices) {
  double sum = 0;
  // The running sum goes through cents after every addition, not just once at the end.
  for (const Invoice& invoice : invoices)
    if (isOpen(invoice.derivedStatus())) sum = cents(sum + invoice.outstanding());
  return sum;
}

std::optional<double> amountBound(const QString& text) {
  // Blank is settled before parsing because no bound and a bound of 0 differ: an upper bound of 0
  // rejects every invoice with a positive gross.
  if (text.trimmed().isEmpty()) return std::nullopt;
  return parseAmount(text);
}

InvoiceSearchKeys searchKeysOf(const Invoice& invoice) {
  return {invoice.number.toLower(), invoice.partnerName.toLower(), invoice.supplierNumber.toLower(),
          invoice.createdBy().toLower()};
}

PreparedQuery::PreparedQuery(const InvoiceListQuery& q, const QDateTime& at)
    : query(q),
      search(q.search.toLower()),
      number(q.columns.number.trimmed().toLower()),
      enteredBy(q.columns.enteredBy.trimmed().toLower()),
      now(at) {}

// Filters combine with AND, and the first that fails ends the check. The keys must come from the
// same invoice, since the texts are looked up in them alone.
bool PreparedQuery::passes(const Invoice& invoice, const InvoiceSearchKeys& keys) const {
  if (!search.isEmpty() && !keys.number.contains(search) && !keys.partner.contains(search) &&
      !keys.supplierNumber.contains(search))
    return false;
  if (query.docType && invoice.type() != *query.docType) return false;
  if (!number.isEmpty() && !keys.number.contains(number) && !keys.supplierNumber.contains(number)) return false;
  const ColumnFilterValues& columns = query.columns;
  if (columns.partnerId && invoice.partnerId != *columns.partnerId) return false;
  // Both ends count as inside: the same day in from and to selects that day, and amounts from 100
  // to 200 keep 100 and 200.
  if (columns.from && invoice.date < *columns.from) return false;
  if (columns.to && invoice.date > *columns.to) return false;
  if (columns.amountFrom || columns.amountTo) {
    const double gross = invoice.gross();
    if (columns.amountFrom && gross < *columns.amountFrom) return false;
    if (columns.amountTo && gross > *columns.amountTo) return false;
  }
  if (!enteredBy.isEmpty() && !keys.createdBy.contains(enteredBy)) return false;
  // Open and paid go by the derived status, whereas draft reads the stored one.
  switch (query.status) {
    case InvoiceFilter::all:
      return true;
    case InvoiceFilter::open:
      return isOpen(invoice.derivedStatus());
    case InvoiceFilter::overdue:
      return invoice.isOverdue(now);
    case InvoiceFilter::paid:
      return invoice.derivedStatus() == InvoiceStatus::paid;
    case InvoiceFilter::draft:
      return invoice.status == InvoiceStatus::draft;
  }
  return true;
}

bool passesQuery(const Invoice& invoice, const InvoiceListQuery& query, const QDateTime& now) {
  return PreparedQuery(query, now).passes(invoice, searchKeysOf(invoice));
}

}  // namespace vt
