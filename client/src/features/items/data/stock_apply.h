#pragma once

#include <QString>

#include "features/items/data/items_repository.h"
#include "features/items/domain/stock_moves.h"
#include "platform/async/future.h"

namespace vt {

// Adds a stock change to the stored items of one company. Reads the
// company's items once (nothing when the change is empty), then, in the
// list's order, adds each stock-tracking item's quantity through
// ItemsRepository::addStock, one call after the other. Items that track no
// stock and ids of no item are skipped. The first failing read or addition
// ends it with that error; additions made before it stay.
//
// An addition is not idempotent: calling this twice for one change moves the
// stock twice, so a caller must not simply run a failed change again. An
// invoice's stock goes through ItemsRepository::setDocumentStock instead,
// which may be run again.
Future<void> applyStockChange(std::shared_ptr<ItemsRepository> repository, QString companyId, StockChange change);

}  // namespace vt
