#pragma once

#include <QList>
#include <memory>

#include "features/partners/domain/partner.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The partners of every company: hosted over "partners", or in memory on the
// local backend, which starts from the demonstration partners. Partners are
// written by upsert and never deleted. Kept alive with the container.
extern const Provider<std::shared_ptr<EntityRepository<Partner>>> partnersRepositoryProvider;

// The selected company's partners, archived ones included, in the backend's
// order (screens sort for themselves); one empty list when no company is
// selected. A row the codec cannot read fails the read: an error of the
// stream, never an empty list.
extern const StreamProvider<QList<Partner>> partnersStreamProvider;

}  // namespace vt
