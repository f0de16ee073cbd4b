#pragma once

#include <QHash>

#include "features/items/data/items_repository.h"
#include "platform/data/local_entity_repository.h"

namespace vt {

// The items of the local backend: values in memory, in insertion order.
class LocalItemsRepository : public LocalEntityRepository<Item, ItemsRepository> {
 public:
  using LocalEntityRepository::LocalEntityRepository;

  // Fail with std::invalid_argument when there is no item of that id or the
  // number is not finite.
  Future<double> addStock(const QString& itemId, double delta) override;
  Future<void> setPurchasePrice(const QString& itemId, double price) override;
  Future<void> recordDocumentStock(const QString& companyId, const QString& documentId,
                                   const StockChange& baseline) override;
  Future<void> setDocumentStock(const QString& companyId, const QString& documentId, const StockChange& effect,
                                const StockChange& baseline) override;

 private:
  struct DocumentStock {
    QString companyId;
    StockChange effect;
  };
  // The record of the document, made from `baseline` when missing; none
  // when it belongs to another company.
  DocumentStock* documentStock(const QString& companyId, const QString& documentId, const StockChange& baseline);

  QHash<QString, DocumentStock> documentStock_;
};

}  // namespace vt
