#pragma once

#include <QList>
#include <memory>

#include "features/items/domain/item.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The items of every company: hosted over "items", or in memory on the local
// backend, which starts from the demonstration items followed by the till's
// goods. Kept alive with the container.
extern const Provider<std::shared_ptr<EntityRepository<Item>>> itemsRepositoryProvider;

// The selected company's items, archived ones included, in the repository's
// order; one empty list when no company is selected. A row the codec cannot
// read fails the read: an error of the stream, never an empty list.
extern const StreamProvider<QList<Item>> itemsStreamProvider;

}  // namespace vt
