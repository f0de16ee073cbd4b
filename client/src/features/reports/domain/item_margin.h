#pragma once

#include <QDate>
#include <QList>

#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"

namespace vt {

// What an item's sales in a range brought and cost.
struct ItemMargin {
  Item item;
  // Sold in the range, returns taken off.
  double quantity = 0;
  // Net sales, in cents.
  double revenue = 0;
  // Cost of that quantity: the range's average purchase net per unit, or the
  // item's purchase price when nothing was bought in it; in cents.
  double cost = 0;

  // The items sold in the range (documents neither draft nor cancelled, days
  // `from` to `to`), highest revenue first.
  static QList<ItemMargin> compute(const QList<Item>& items, const QList<Invoice>& invoices, const QDate& from,
                                   const QDate& to);
};

}  // namespace vt
