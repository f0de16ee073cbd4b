#include "features/items/data/stock_apply.h"

#include <memory>

#include "platform/async/subscription.h"

namespace vt {

namespace {

// The stream's first value or error; the listening ends with it.
Future<QList<Item>> firstList(const Stream<QList<Item>>& stream) {
  Completer<QList<Item>> completer;
  auto subscription = std::make_shared<Subscription>();
  *subscription = stream.listen(
      [completer, subscription](const QList<Item>& items) {
        completer.complete(items);
        subscription->cancel();
      },
      [completer, subscription](std::exception_ptr error) {
        completer.completeError(std::move(error));
        subscription->cancel();
      });
  // A stream that delivered at once has completed the future already.
  if (completer.isCompleted()) subscription->cancel();
  return completer.future();
}

}  // namespace

Future<void> applyStockChange(std::shared_ptr<ItemsRepository> repository, QString companyId, StockChange change) {
  if (change.isEmpty()) co_return;
  Future<QList<Item>> read = firstList(repository->watch(companyId));
  const QList<Item> items = co_await read;
  for (const Item& item : items) {
    if (!item.tracksStock || !change.contains(item.id)) continue;
    Future<double> added = repository->addStock(item.id, change.quantityOf(item.id));
    co_await added;
  }
}

}  // namespace vt
