/*
 * Works out how invoices change item stock, as signed quantities per item, without touching the
 * items. An invoice is first turned into its effect; replacing one version by another is then the
 * difference of two effects. The shortage check uses the same effect to give back what the stored
 * version of a sale took before it compares the request with the stock.
 */
#include "features/items/domain/stock_moves.h"

#include <algorithm>
#include <cmath>

#include "features/invoices/domain/doc_type.h"

namespace vt {

namespace {

// Absorbs the rounding noise of double sums, so that 0.1 + 0.2 against 0.3 is no change and no
// shortage.
constexpr double kTolerance = 1e-9;

// The gate for effect: an invoice that fails here has an empty effect, which makes the step from
// draft to issued count in full.
bool counts(const std::optional<Invoice>& invoice) {
  if (!invoice) return false;
  if (invoice->status == InvoiceStatus::draft || invoice->status == InvoiceStatus::cancelled) return false;
  if (!facts(invoice->type()).movesStock) return false;
  return !invoice->deliveryNoteId().has_value();
}

// An id that is present but empty counts as no item, or such lines would add up under an empty
// key.
bool namesItem(const InvoiceLine& line) { return line.itemId && !line.itemId->isEmpty(); }

}  // namespace

// Goes through add, so an item listed twice ends as one entry with the sum.
StockChange::StockChange(std::initializer_list<StockEntry> entries) {
  for (const StockEntry& entry : entries) add(entry.itemId, entry.quantity);
}

void StockChange::add(const QString& itemId, double quantity) {
  for (StockEntry& entry : entries_) {
    if (entry.itemId == itemId) {
      entry.quantity += quantity;
      return;
    }
  }
  entries_.append({.itemId = itemId, .quantity = quantity});
}

double StockChange::quantityOf(const QString& itemId) const {
  for (const StockEntry& entry : entries_)
    if (entry.itemId == itemId) return entry.quantity;
  return 0;
}

bool StockChange::contains(const QString& itemId) const {
  for (const StockEntry& entry : entries_)
    if (entry.itemId == itemId) return true;
  return false;
}

StockChange StockMoves::effect(const std::optional<Invoice>& invoice) {
  StockChange change;
  if (!counts(invoice)) return change;
  // A sale line of 3 gives -3, a sale line of -2 gives +2, and a purchase line of 3 gives +3.
  const double direction = invoice->kind == InvoiceKind::sale ? -1.0 : 1.0;
  for (const InvoiceLine& line : invoice->lines)
    if (namesItem(line)) change.add(*line.itemId, line.quantity * direction);
  return change;
}

StockChange StockMoves::delta(const std::optional<Invoice>& before, const std::optional<Invoice>& after) {
  // A sale of 5 edited to 3 goes from -5 to -3, so the change is +2. Deleting it instead compares
  // -5 with an empty effect and gives +5.
  return between(effect(before), effect(after));
}

StockChange StockMoves::between(const StockChange& first, const StockChange& second) {
  QList<QString> ids;
  for (const StockEntry& entry : first.entries()) ids.append(entry.itemId);
  // Items found in both effects are already listed; adding them again would double their
  // difference.
  for (const StockEntry& entry : second.entries())
    if (!first.contains(entry.itemId)) ids.append(entry.itemId);
  StockChange change;
  for (const QString& id : ids) {
    const double difference = second.quantityOf(id) - first.quantityOf(id);
    if (std::abs(difference) > kTolerance) change.add(id, difference);
  }
  return change;
}

QList<Shortage> StockMoves::shortages(const Invoice& invoice, const QList<Item>& items,
                                      const std::optional<Invoice>& previous) {
  QList<Shortage> result;
  if (invoice.kind != InvoiceKind::sale) return result;
  // Empty when there is no stored version or it was a draft, so nothing is given back then.
  const StockChange taken = effect(previous);
  // Lines of one item are summed before the comparison: two lines of 3 against a stock of 5 are
  // short, though each alone would fit. The status of the invoice is not looked at, so a draft
  // sale is checked too.
  StockChange asked;
  for (const InvoiceLine& line : invoice.lines)
    if (namesItem(line) && line.quantity > 0) asked.add(*line.itemId, line.quantity);
  for (const StockEntry& entry : asked.entries()) {
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const Item& each) { return each.id == entry.itemId; });
    if (item == items.end() || !item->tracksStock) continue;
    // What a sale took is negative, so subtracting it adds it back: stock 2 and an earlier 5 taken
    // give 2 - (-5) = 7, and asking for 7 is still no shortage.
    const double available = item->stock - taken.quantityOf(entry.itemId);
    if (entry.quantity > available + kTolerance)
      result.append({.itemId = entry.itemId, .asked = entry.quantity, .available = available});
  }
  return result;
}

}  // namespace vt
