#pragma once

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
};

}  // namespace vt
