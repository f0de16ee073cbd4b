#pragma once

#include <QList>
#include <QString>

#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"

namespace vt {

// One purchase-price write that a purchase causes.
struct PurchasePriceChange {
  QString itemId{};
  double price = 0;

  bool operator==(const PurchasePriceChange&) const = default;
};

// Whether the stored invoice writes purchase prices at all: an issued local
// or import purchase that does not keep the item costs.
bool updatesPurchasePrices(const Invoice& invoice);

// The purchase-price writes, in the order of the lines, that a stored
// purchase makes on the company's items as they stand after its stock moved.
// Only issued (not draft, not cancelled) local and import purchases count,
// unless the invoice keeps the item costs. A line counts when its item
// exists and both quantity and unit price are above zero; its price is the
// unit price less the discount, not rounded, and is written when it differs
// from the item's price by more than 0.004. Every line compares with the
// price in `items`, so of two lines of one item the later write stays.
QList<PurchasePriceChange> purchasePriceChanges(const Invoice& invoice, const QList<Item>& items);

}  // namespace vt
