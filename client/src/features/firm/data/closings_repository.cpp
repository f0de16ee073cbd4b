/*
 * Defines the provider of the month-end closings from the entity and its codec alone, leaving the
 * repository classes to the template's defaults.
 */
#include "features/firm/data/firm_repository.h"

#include "features/firm/data/firm_codecs.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<PeriodClosing>>> closingsRepositoryProvider =
    entityRepositoryProvider<PeriodClosing, PeriodClosingCodec>("closingsRepositoryProvider");

}  // namespace vt
