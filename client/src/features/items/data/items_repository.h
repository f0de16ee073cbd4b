#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "features/items/domain/item.h"
#include "features/items/domain/stock_moves.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The items of every company, and the writes that must not undo a concurrent
// change of the same item: stock and purchase price are changed alone, never
// by writing the whole item.
class ItemsRepository : public EntityRepository<Item> {
 public:
  // Adds `delta` (negative lowers) to the stored stock in one step and gives
  // the new stock; two additions at the same time both count. No rounding
  // and no lower limit. Fails when there is no such item the caller may
  // change, or when `delta` is not a finite number.
  virtual Future<double> addStock(const QString& itemId, double delta) = 0;
  // Sets the stored purchase price alone; every other field stays as stored.
  // Fails like addStock.
  virtual Future<void> setPurchasePrice(const QString& itemId, double price) = 0;

  // The stock a document (an invoice) moves, kept so that moving it again
  // never moves it twice. Each document has a record of what it has done to
  // its company's stock.
  //
  // Makes the document's record with `baseline` as what the document has
  // done so far, when there is none yet; an existing record stays as it is.
  // Fails when the record belongs to another company or one the caller may
  // not change, or a quantity is not finite.
  virtual Future<void> recordDocumentStock(const QString& companyId, const QString& documentId,
                                           const StockChange& baseline) = 0;
  // In one step: moves the stock of the company's stock-tracking items by
  // `effect` less what the document has done (its record, or `baseline` when
  // there is none) and records `effect`. Running it again moves nothing more;
  // an empty `effect` takes back all the document did. Differences of 1e-9
  // or less, ids of no item of the company and items that track no stock are
  // left out. Fails like recordDocumentStock; nothing moves then.
  virtual Future<void> setDocumentStock(const QString& companyId, const QString& documentId,
                                        const StockChange& effect, const StockChange& baseline) = 0;
};

// The items of every company: hosted over "items", or in memory on the local
// backend, which starts from the demonstration items followed by the till's
// goods. Kept alive with the container.
extern const Provider<std::shared_ptr<ItemsRepository>> itemsRepositoryProvider;

// The selected company's items, archived ones included, in the repository's
// order; one empty list when no company is selected. A row the codec cannot
// read fails the read: an error of the stream, never an empty list.
extern const StreamProvider<QList<Item>> itemsStreamProvider;

}  // namespace vt
