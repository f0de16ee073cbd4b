#pragma once

#include <QList>
#include <memory>

#include "features/assets/domain/fixed_asset.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The fixed assets of every company, the rent-a-car desk's vehicles among
// them: hosted over "fixed_assets", or in memory on the local backend, which
// starts from the demonstration assets. Every writer of assets goes through
// it. Kept alive with the container.
extern const Provider<std::shared_ptr<EntityRepository<FixedAsset>>> assetsRepositoryProvider;

// The selected company's assets, disposed ones included, in the backend's
// order (callers sort); one empty list when no company is selected. A row the
// codec cannot read fails the read: an error of the stream, never an empty
// list.
extern const StreamProvider<QList<FixedAsset>> assetsStreamProvider;

}  // namespace vt
