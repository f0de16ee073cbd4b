/*
 * Decides which item purchase prices a stored purchase changes and returns the writes without
 * making them. The invoice is tested as a whole first, then each line against the item list.
 */
#include "features/items/domain/purchase_costs.h"

#include <algorithm>
#include <cmath>

#include "features/invoices/domain/doc_type.h"

namespace vt {

bool updatesPurchasePrices(const Invoice& invoice) {
  if (invoice.kind != InvoiceKind::purchase || invoice.keepsItemCosts()) return false;
  const DocTypeFacts& type = facts(invoice.type());
  if (!type.movesStock || type.sign < 0) return false;
  return invoice.status != InvoiceStatus::draft && invoice.status != InvoiceStatus::cancelled;
}

QList<PurchasePriceChange> purchasePriceChanges(const Invoice& invoice, const QList<Item>& items) {
  QList<PurchasePriceChange> changes;
  if (!updatesPurchasePrices(invoice)) return changes;
  for (const InvoiceLine& line : invoice.lines) {
    if (!line.itemId) continue;
    const auto item = std::find_if(items.begin(), items.end(), [&](const Item& each) { return each.id == *line.itemId; });
    if (item == items.end()) continue;
    // The negated comparisons also skip a NaN.
    if (!(line.quantity > 0) || !(line.unitPrice > 0)) continue;
    // A unit price of 10 with 15 % discount gives 8.5; a stored 8.497 is close enough and causes
    // no write.
    const double price = line.unitPrice * (1 - line.discountPercent / 100);
    if (std::abs(item->purchasePrice - price) > 0.004) changes.append({.itemId = item->id, .price = price});
  }
  return changes;
}

}  // namespace vt
