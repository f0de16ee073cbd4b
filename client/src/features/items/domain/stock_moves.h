#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"

namespace vt {

// One item's share of a stock change, in the item's unit: positive raises
// the stock, negative lowers it.
struct StockEntry {
  QString itemId{};
  double quantity = 0;

  bool operator==(const StockEntry&) const = default;
};

// Item id to quantity, each item once, in the order the items were first
// added.
class StockChange {
 public:
  StockChange() = default;
  StockChange(std::initializer_list<StockEntry> entries);

  // Adds to the item's entry, making it at the end when there is none.
  void add(const QString& itemId, double quantity);
  // 0 when the item has no entry.
  double quantityOf(const QString& itemId) const;
  bool contains(const QString& itemId) const;
  bool isEmpty() const { return entries_.isEmpty(); }
  const QList<StockEntry>& entries() const { return entries_; }

  bool operator==(const StockChange&) const = default;

 private:
  QList<StockEntry> entries_;
};

// An item that a sale asks more of than there is.
struct Shortage {
  QString itemId{};
  double asked = 0;
  double available = 0;

  bool operator==(const Shortage&) const = default;
};

// How invoices move the stock of items. Writing a change to the stored items
// is applyStockChange (items data).
class StockMoves {
 public:
  // What the invoice in its present form does to the stock; nothing for no
  // invoice, drafts, cancelled documents, types that move no stock and
  // invoices made from a delivery note (the note moved the stock already).
  // Quantities count with their stored sign, so a sale return raises stock.
  static StockChange effect(const std::optional<Invoice>& invoice);
  // What replacing the stored version `before` by `after` does; both may be
  // absent (a new invoice, a deleted one). Differences of 1e-9 or less are
  // left out, so the change never holds a zero.
  static StockChange delta(const std::optional<Invoice>& before, const std::optional<Invoice>& after = std::nullopt);
  // What replacing the effect `first` by the effect `second` does, by the
  // same rule as delta.
  static StockChange between(const StockChange& first, const StockChange& second);
  // The stock-tracking items that the sale asks more of than is available,
  // in the order of its lines; nothing for a purchase. `previous` is the
  // stored version of the same invoice: what it took is available again.
  static QList<Shortage> shortages(const Invoice& invoice, const QList<Item>& items,
                                   const std::optional<Invoice>& previous);
};

}  // namespace vt
