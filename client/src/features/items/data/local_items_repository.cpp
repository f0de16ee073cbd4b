/*
 * Carries out item writes on the in-memory table and remembers what each document has done to the
 * stock. Stock and price changes all go through changeItem, which alters a copy of the row and
 * puts it back. Document movements are first reduced to the difference from the document's record
 * in documentStock_. Bad input comes back as a failed future, with the checks made before any item
 * is changed.
 */
#include "features/items/data/local_items_repository.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace vt {

namespace {

// Wraps the error without throwing, so callers receive it through the future and not as an
// exception from the call itself.
std::exception_ptr refusal(const std::string& why) { return std::make_exception_ptr(std::invalid_argument(why)); }

// Reads and writes in one step on the UI thread: no other change comes
// between. The changed item, or none when there is no item of that id.
std::optional<Item> changeItem(InMemoryTable<Item>& table, const QString& itemId,
                               const std::function<void(Item&)>& change) {
  // The list is held locally because found points into it.
  const QList<Item> rows = table.rows();
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const Item& row) { return row.id == itemId; });
  if (found == rows.end()) return std::nullopt;
  Item changed = *found;
  change(changed);
  table.upsert([&](const Item& row) { return row.id == itemId; }, changed);
  return changed;
}

// An empty change counts as finite, which lets an empty effect through to take a document's
// movements back.
bool finite(const StockChange& change) {
  return std::all_of(change.entries().begin(), change.entries().end(),
                     [](const StockEntry& entry) { return std::isfinite(entry.quantity); });
}

}  // namespace

Future<double> LocalItemsRepository::addStock(const QString& itemId, double delta) {
  if (!std::isfinite(delta)) return Future<double>::error(refusal("the stock change is not a finite number"));
  // No lower limit applies: a stock of 5 with a delta of -8 becomes -3.
  const std::optional<Item> changed = changeItem(table_, itemId, [delta](Item& item) { item.stock += delta; });
  if (!changed) return Future<double>::error(refusal("no item " + itemId.toStdString()));
  return Future<double>::value(changed->stock);
}

Future<void> LocalItemsRepository::setPurchasePrice(const QString& itemId, double price) {
  if (!std::isfinite(price)) return Future<void>::error(refusal("the purchase price is not a finite number"));
  const std::optional<Item> changed = changeItem(table_, itemId, [price](Item& item) { item.purchasePrice = price; });
  if (!changed) return Future<void>::error(refusal("no item " + itemId.toStdString()));
  return Future<void>::value();
}

LocalItemsRepository::DocumentStock* LocalItemsRepository::documentStock(const QString& companyId,
                                                                        const QString& documentId,
                                                                        const StockChange& baseline) {
  // Records are keyed by the document id alone, so an id already recorded for one company gives
  // null for another. A new record always matches its company, hence a refusal leaves no record
  // behind. The returned pointer leads into the hash and must not be kept across a later
  // insertion.
  auto found = documentStock_.find(documentId);
  if (found == documentStock_.end()) found = documentStock_.insert(documentId, {companyId, baseline});
  return found->companyId == companyId ? &*found : nullptr;
}

Future<void> LocalItemsRepository::recordDocumentStock(const QString& companyId, const QString& documentId,
                                                       const StockChange& baseline) {
  if (!finite(baseline)) return Future<void>::error(refusal("the stock effect holds a quantity that is not finite"));
  // Called for its side effect of making the missing record; the pointer serves only as the
  // ownership check.
  if (!documentStock(companyId, documentId, baseline)) {
    return Future<void>::error(refusal("document " + documentId.toStdString() + " belongs to another company"));
  }
  return Future<void>::value();
}

Future<void> LocalItemsRepository::setDocumentStock(const QString& companyId, const QString& documentId,
                                                    const StockChange& effect, const StockChange& baseline) {
  if (!finite(effect) || !finite(baseline)) {
    return Future<void>::error(refusal("the stock effect holds a quantity that is not finite"));
  }
  DocumentStock* record = documentStock(companyId, documentId, baseline);
  if (!record) {
    return Future<void>::error(refusal("document " + documentId.toStdString() + " belongs to another company"));
  }
  // Everything in one step on the UI thread: no other change comes between.
  const StockChange change = StockMoves::between(record->effect, effect);
  // Must follow the computation of the difference, which would otherwise be empty. With -3
  // recorded and an effect of -5, the stock moves by -2; a second run compares -5 with -5 and
  // moves nothing. The whole effect is recorded, including entries passed over below.
  record->effect = effect;
  for (const StockEntry& entry : change.entries()) {
    // An id of no item returns none, which is ignored here, so the remaining entries are still
    // applied.
    changeItem(table_, entry.itemId, [&](Item& item) {
      if (item.companyId == companyId && item.tracksStock) item.stock += entry.quantity;
    });
  }
  return Future<void>::value();
}

}  // namespace vt
