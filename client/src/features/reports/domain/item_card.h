#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"

namespace vt {

// One document line that moved an item's stock.
struct ItemMove {
  QDate date;
  QString number;
  QString partnerName;
  // The line's effect when positive, else 0.
  double qtyIn = 0;
  // Minus the line's effect when negative, else 0.
  double qtyOut = 0;
  double unitPrice = 0;
  // The running quantity after the move.
  double balance = 0;
  QString invoiceId;
  InvoiceKind kind = InvoiceKind::sale;
  QString batch;
  QString serial;
  std::optional<QDate> expiry;

  bool operator==(const ItemMove&) const = default;
};

// The stock card of one item over a range of days: the quantity before it,
// worked back from the item's current stock, each move in date order, and
// the quantity after the last move.
struct ItemCard {
  double opening = 0;
  QList<ItemMove> moves;
  double closing = 0;

  double totalIn() const;
  double totalOut() const;

  // Over the documents that move stock (not draft or cancelled, a type that
  // moves stock, not made from a delivery note), days `from` to `to`
  // inclusive. A purchase line moves in by its quantity, a sale line out;
  // returns, stored negative, move the other way.
  static ItemCard of(const Item& item, const QList<Invoice>& invoices, const QDate& from, const QDate& to);
};

}  // namespace vt
