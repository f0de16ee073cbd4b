#pragma once

#include <QList>
#include <memory>

#include "features/pos/domain/pos_cashier.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The till cashiers of every company: hosted over "pos_cashiers", or in
// memory (starting with the demonstration cashiers) on the local backend.
extern const Provider<std::shared_ptr<EntityRepository<PosCashier>>> posCashiersRepositoryProvider;

// The selected company's cashiers sorted by name (character codes: upper
// case before lower case); one empty list without a company.
extern const StreamProvider<QList<PosCashier>> posCashiersProvider;

}  // namespace vt
