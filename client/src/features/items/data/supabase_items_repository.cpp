#include "features/items/data/supabase_items_repository.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace vt {

namespace {

// A number JSON cannot carry would travel as null; it is refused here.
Future<void> refuseNonFinite(double value, const char* what) {
  if (std::isfinite(value)) return Future<void>::value();
  return Future<void>::error(std::make_exception_ptr(std::invalid_argument(what)));
}

// The calls and their change events outlive the repository that started them.
Future<double> addAndSignal(std::shared_ptr<HostedData> client, Json args, StreamController<RefreshEvent> changes,
                            double delta) {
  Future<void> checked = refuseNonFinite(delta, "the stock change is not a finite number");
  co_await checked;
  Future<Json> added = client->rpc(QStringLiteral("item_stock_add"), args);
  const Json stock = co_await added;
  if (!changes.isClosed()) changes.add({});
  if (!stock.is_number()) throw std::runtime_error("item_stock_add answered no stock: " + stock.dump());
  co_return stock.get<double>();
}

Future<void> setAndSignal(std::shared_ptr<HostedData> client, Json args, StreamController<RefreshEvent> changes,
                          double price) {
  Future<void> checked = refuseNonFinite(price, "the purchase price is not a finite number");
  co_await checked;
  Future<Json> set = client->rpc(QStringLiteral("item_purchase_price_set"), args);
  co_await set;
  if (!changes.isClosed()) changes.add({});
}

}  // namespace

Future<double> SupabaseItemsRepository::addStock(const QString& itemId, double delta) {
  return addAndSignal(client_, Json{{"p_item", itemId.toStdString()}, {"p_delta", delta}}, changes_, delta);
}

Future<void> SupabaseItemsRepository::setPurchasePrice(const QString& itemId, double price) {
  return setAndSignal(client_, Json{{"p_item", itemId.toStdString()}, {"p_price", price}}, changes_, price);
}

}  // namespace vt
