#pragma once

#include <QList>
#include <memory>

#include "features/bank/domain/cash_movement.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The till movements of every company: hosted over "cash_movements", or in
// memory on the local backend, where the table starts empty. Lives as long
// as the container and is disposed with it.
extern const Provider<std::shared_ptr<EntityRepository<CashMovement>>> cashMovementsRepositoryProvider;

// The selected company's till movements as the repository lists them; one
// empty list when no company is selected.
extern const StreamProvider<QList<CashMovement>> cashMovementsStreamProvider;

}  // namespace vt
