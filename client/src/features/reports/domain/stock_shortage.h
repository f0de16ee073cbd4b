#pragma once

#include <QDate>
#include <QList>

#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"

namespace vt {

// A stock-tracked item below zero, or at zero after selling in the range.
struct StockShortage {
  Item item;
  double sold = 0;
  double bought = 0;

  // Over the documents neither draft nor cancelled of days `from` to `to`;
  // the largest missing quantity first, items at exactly zero last.
  static QList<StockShortage> of(const QList<Item>& items, const QList<Invoice>& invoices, const QDate& from,
                                 const QDate& to);
};

}  // namespace vt
