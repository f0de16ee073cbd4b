/*
 * Sends each stock or price write to the server as one remote call and then signals a change
 * event. The public methods only build the arguments and hand them, with the client and the event
 * controller, to file-local coroutines that hold no reference to the repository. Quantities are
 * checked for finiteness first, as a future that is awaited before the call, so a refused number
 * causes neither a call nor an event.
 */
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
  // Awaiting a failed check throws here, which ends the coroutine before the server is asked.
  co_await checked;
  Future<Json> added = client->rpc(QStringLiteral("item_stock_add"), args);
  const Json stock = co_await added;
  // The signal comes before the answer is examined: the call has succeeded by then, so listeners
  // should hear of it even if the answer turns out not to be a number. The controller may have
  // been closed while the call was under way.
  if (!changes.isClosed()) changes.add({});
  if (!stock.is_number()) throw std::runtime_error("item_stock_add answered no stock: " + stock.dump());
  co_return stock.get<double>();
}

Future<void> setAndSignal(std::shared_ptr<HostedData> client, Json args, StreamController<RefreshEvent> changes,
                          double price) {
  Future<void> checked = refuseNonFinite(price, "the purchase price is not a finite number");
  co_await checked;
  Future<Json> set = client->rpc(QStringLiteral("item_purchase_price_set"), args);
  // The answer itself is not used; awaiting it passes on a failure, and then no event is sent.
  co_await set;
  if (!changes.isClosed()) changes.add({});
}

// Gives an object of item id to quantity, such as {"a": -2}. Starting from an object makes an
// empty change travel as {} and not as null.
Json effectJson(const StockChange& change) {
  Json effect = Json::object();
  for (const StockEntry& entry : change.entries()) effect[entry.itemId.toStdString()] = entry.quantity;
  return effect;
}

// An ordinary function, not a coroutine, so its references are used only while the caller's
// arguments still exist. The first bad quantity decides the result.
Future<void> finiteChanges(const StockChange& first, const StockChange& second) {
  for (const StockChange* change : {&first, &second})
    for (const StockEntry& entry : change->entries())
      if (!std::isfinite(entry.quantity)) return refuseNonFinite(entry.quantity, "a stock change is not a finite number");
  return Future<void>::value();
}

// Shared by both document calls, which differ only in name and arguments. The check arrives as a
// future already made, so its error surfaces through the returned future like any failure of the
// call.
Future<void> callAndSignal(std::shared_ptr<HostedData> client, QString name, Json args,
                           StreamController<RefreshEvent> changes, Future<void> checked) {
  co_await checked;
  Future<Json> called = client->rpc(name, args);
  co_await called;
  if (!changes.isClosed()) changes.add({});
}

}  // namespace

Future<double> SupabaseItemsRepository::addStock(const QString& itemId, double delta) {
  // The delta is passed twice, once inside the arguments for the server and once bare for the
  // finiteness check.
  return addAndSignal(client_, Json{{"p_item", itemId.toStdString()}, {"p_delta", delta}}, changes_, delta);
}

Future<void> SupabaseItemsRepository::setPurchasePrice(const QString& itemId, double price) {
  return setAndSignal(client_, Json{{"p_item", itemId.toStdString()}, {"p_price", price}}, changes_, price);
}

Future<void> SupabaseItemsRepository::recordDocumentStock(const QString& companyId, const QString& documentId,
                                                          const StockChange& baseline) {
  // The empty second change fills the place of the effect that this call does not have.
  return callAndSignal(client_, QStringLiteral("document_stock_baseline"),
                       Json{{"p_company", companyId.toStdString()},
                            {"p_document", documentId.toStdString()},
                            {"p_baseline", effectJson(baseline)}},
                       changes_, finiteChanges(baseline, {}));
}

Future<void> SupabaseItemsRepository::setDocumentStock(const QString& companyId, const QString& documentId,
                                                       const StockChange& effect, const StockChange& baseline) {
  // The baseline goes along each time, since only the server knows whether the document already
  // has a record.
  return callAndSignal(client_, QStringLiteral("document_stock_set"),
                       Json{{"p_company", companyId.toStdString()},
                            {"p_document", documentId.toStdString()},
                            {"p_effect", effectJson(effect)},
                            {"p_baseline", effectJson(baseline)}},
                       changes_, finiteChanges(effect, baseline));
}

}  // namespace vt
