#pragma once

#include <memory>

#include "features/deadlines/domain/tax_agreement.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"

namespace vt {

// The tax payment agreements of every company: hosted over
// "tax_agreements", or in memory on the local backend, which starts from the
// demonstration agreement. Kept alive with the container.
extern const Provider<std::shared_ptr<EntityRepository<TaxAgreement>>> taxAgreementsRepositoryProvider;

}  // namespace vt
