/*
 * Turns a stock change into single additions for the matching items.
 */
#include "features/items/data/stock_apply.h"

#include <memory>

#include "platform/async/first_value.h"

namespace vt {

// Parameters are taken by value so that the coroutine still owns them after it suspends.
Future<void> applyStockChange(std::shared_ptr<ItemsRepository> repository, QString companyId, StockChange change) {
  if (change.isEmpty()) co_return;
  Future<QList<Item>> read = firstValue(repository->watch(companyId));
  const QList<Item> items = co_await read;
  for (const Item& item : items) {
    if (!item.tracksStock || !change.contains(item.id)) continue;
    Future<double> added = repository->addStock(item.id, change.quantityOf(item.id));
    co_await added;
  }
}

}  // namespace vt
