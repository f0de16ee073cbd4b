/*
 * Compares what items sold for with what they cost, in one pass over the documents. Sales and
 * purchases are summed per item, then each item that was sold gets a unit cost, applied to the
 * quantity sold.
 */
#include "features/reports/domain/item_margin.h"

#include <QHash>
#include <algorithm>

#include "platform/utils/money_format.h"

namespace vt {
namespace {

struct Sums {
  double sold = 0;
  double salesNet = 0;
  double bought = 0;
  double purchaseNet = 0;
};

}  // namespace

QList<ItemMargin> ItemMargin::compute(const QList<Item>& items, const QList<Invoice>& invoices, const QDate& from,
                                      const QDate& to) {
  QHash<QString, const Item*> byId;
  for (const Item& item : items) byId.insert(item.id, &item);
  QHash<QString, Sums> sums;
  // Keeps the order of first sale, since a QHash has no dependable order and the stable sort
  // leaves equal revenues as they come.
  QList<QString> soldOrder;
  for (const Invoice& invoice : invoices) {
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    if (invoice.date < from || invoice.date > to) continue;
    for (const InvoiceLine& line : invoice.lines) {
      if (!line.itemId || !byId.contains(*line.itemId)) continue;
      Sums& sum = sums[*line.itemId];
      // Rounded per line, before summing: 3 at 10.00 less 15 % adds 25.50.
      const double net = cents(line.quantity * line.unitPrice * (1 - line.discountPercent / 100));
      if (invoice.kind == InvoiceKind::sale) {
        if (!soldOrder.contains(*line.itemId)) soldOrder.append(*line.itemId);
        sum.sold += line.quantity;
        sum.salesNet += net;
      } else {
        sum.bought += line.quantity;
        sum.purchaseNet += net;
      }
    }
  }
  QList<ItemMargin> margins;
  for (const QString& id : soldOrder) {
    const Item& item = *byId.value(id);
    const Sums& sum = sums[id];
    // Buying 10 for 50.00 net gives 5.00 a unit, so 4 sold cost 20.00. The test also keeps a zero
    // or negative bought quantity out of the division.
    const double unitCost = sum.bought > 0 ? sum.purchaseNet / sum.bought : item.purchasePrice;
    margins.append({item, sum.sold, cents(sum.salesNet), cents(unitCost * sum.sold)});
  }
  std::stable_sort(margins.begin(), margins.end(),
                   [](const ItemMargin& a, const ItemMargin& b) { return a.revenue > b.revenue; });
  return margins;
}

}  // namespace vt
