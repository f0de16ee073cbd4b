/*
 * Builds an item's stock card by replaying document lines around the one quantity that is known,
 * the current stock. Matching lines are gathered with a signed effect and sorted by date; the
 * effects from the first day on are taken off the stock to get the opening quantity, then added
 * back one by one up to the last day.
 */
#include "features/reports/domain/item_card.h"

#include <algorithm>

#include "features/invoices/domain/doc_type.h"

namespace vt {
namespace {

bool movesStock(const Invoice& invoice) {
  if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) return false;
  if (!facts(invoice.type()).movesStock) return false;
  // An invoice made from a delivery note is skipped, or the same goods would count twice.
  return !invoice.deliveryNoteId().has_value();
}

// Points into the caller's invoices, so it must not outlive the call that gathers it.
struct Gathered {
  const Invoice* invoice;
  const InvoiceLine* line;
  double effect;
};

}  // namespace

double ItemCard::totalIn() const {
  double sum = 0;
  for (const ItemMove& move : moves) sum += move.qtyIn;
  return sum;
}

double ItemCard::totalOut() const {
  double sum = 0;
  for (const ItemMove& move : moves) sum += move.qtyOut;
  return sum;
}

ItemCard ItemCard::of(const Item& item, const QList<Invoice>& invoices, const QDate& from, const QDate& to) {
  QList<Gathered> lines;
  for (const Invoice& invoice : invoices) {
    if (!movesStock(invoice)) continue;
    for (const InvoiceLine& line : invoice.lines) {
      if (!line.itemId || *line.itemId != item.id) continue;
      const double effect = invoice.kind == InvoiceKind::purchase ? line.quantity : -line.quantity;
      lines.append({&invoice, &line, effect});
    }
  }
  // Date order is what lets the loop below stop early; the number settles the order within a day.
  std::stable_sort(lines.begin(), lines.end(), [](const Gathered& a, const Gathered& b) {
    if (a.invoice->date != b.invoice->date) return a.invoice->date < b.invoice->date;
    return a.invoice->number < b.invoice->number;
  });
  ItemCard card;
  card.opening = item.stock;
  // Moves after `to` are undone as well, because the stock already includes them. With stock 10, a
  // purchase of 5 in the range and a sale of 3 after it, opening is 10 - 5 + 3 = 8 and closing 13.
  for (const Gathered& each : lines)
    if (each.invoice->date >= from) card.opening -= each.effect;
  double running = card.opening;
  for (const Gathered& each : lines) {
    const QDate date = each.invoice->date;
    if (date < from) continue;
    if (date > to) break;
    running += each.effect;
    card.moves.append(ItemMove{.date = date,
                               .number = each.invoice->number,
                               .partnerName = each.invoice->partnerName,
                               .qtyIn = each.effect > 0 ? each.effect : 0,
                               .qtyOut = each.effect < 0 ? -each.effect : 0,
                               .unitPrice = each.line->unitPrice,
                               .balance = running,
                               .invoiceId = each.invoice->id,
                               .kind = each.invoice->kind,
                               .batch = each.line->batch,
                               .serial = each.line->serial,
                               .expiry = each.line->expiryDate});
  }
  card.closing = running;
  return card;
}

}  // namespace vt
