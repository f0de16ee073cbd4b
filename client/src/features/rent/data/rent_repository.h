#pragma once

#include <memory>

#include "features/rent/domain/rent.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"

namespace vt {

// The rent contracts of every company: hosted over "rent_contracts", or in
// memory on the local backend, which starts from the demonstration lease.
// Kept alive with the container.
extern const Provider<std::shared_ptr<EntityRepository<RentContract>>> rentRepositoryProvider;

}  // namespace vt
