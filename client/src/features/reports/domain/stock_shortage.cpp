/*
 * Finds stock-tracked items that have run out, by adding up invoice lines per item and then
 * checking each item's stock. The date range limits only the sold and bought sums; the stock is
 * the figure the item itself carries.
 */
#include "features/reports/domain/stock_shortage.h"

#include <QHash>
#include <algorithm>

namespace vt {

QList<StockShortage> StockShortage::of(const QList<Item>& items, const QList<Invoice>& invoices, const QDate& from,
                                       const QDate& to) {
  QHash<QString, double> sold;
  QHash<QString, double> bought;
  for (const Invoice& invoice : invoices) {
    // Both end days count, and lines without an item are passed over below.
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    if (invoice.date < from || invoice.date > to) continue;
    for (const InvoiceLine& line : invoice.lines) {
      if (!line.itemId) continue;
      (invoice.kind == InvoiceKind::sale ? sold : bought)[*line.itemId] += line.quantity;
    }
  }
  QList<StockShortage> short_;
  for (const Item& item : items) {
    if (!item.tracksStock || item.isArchived) continue;
    const double itemSold = sold.value(item.id);
    // An item at zero without sales in the range is not reported, while one below zero is reported
    // even without sales.
    if (item.stock < 0 || (item.stock == 0 && itemSold > 0))
      short_.append({item, itemSold, bought.value(item.id)});
  }
  const auto missing = [](const StockShortage& s) { return s.item.stock < 0 ? -s.item.stock : 0.0; };
  // The stable sort keeps equal shortages in the order of the items.
  std::stable_sort(short_.begin(), short_.end(),
                   [&](const StockShortage& a, const StockShortage& b) { return missing(a) > missing(b); });
  return short_;
}

}  // namespace vt
