#pragma once

#include "features/items/data/items_repository.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

// The items of the hosted backend; stock and purchase price are changed by
// the server, column by column ("item_stock_add", "item_purchase_price_set").
class SupabaseItemsRepository : public SupabaseEntityRepository<Item, ItemsRepository> {
 public:
  using SupabaseEntityRepository::SupabaseEntityRepository;

  Future<double> addStock(const QString& itemId, double delta) override;
  Future<void> setPurchasePrice(const QString& itemId, double price) override;
  // "document_stock_baseline" and "document_stock_set", which keep the
  // documents' records on the server.
  Future<void> recordDocumentStock(const QString& companyId, const QString& documentId,
                                   const StockChange& baseline) override;
  Future<void> setDocumentStock(const QString& companyId, const QString& documentId, const StockChange& effect,
                                const StockChange& baseline) override;
};

}  // namespace vt
