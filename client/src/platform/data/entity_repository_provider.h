#pragma once

#include <QList>
#include <functional>
#include <memory>

#include "platform/async/stream.h"
#include "platform/data/backend.h"
#include "platform/data/entity_codec.h"
#include "platform/data/entity_repository.h"
#include "platform/data/hosted_client.h"
#include "platform/data/local_entity_repository.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/state/provider.h"

namespace vt {

// The one declaration of an entity table's repository: `Codec` names the
// table and reads its rows; the backend the build chose picks the hosted or
// the in-memory repository, released with its provider. Kept alive, so a
// command that writes never finds it gone halfway. `localRows`, called only
// on the local backend, gives the rows its table starts with (none when
// absent).
//
//   const Provider<std::shared_ptr<EntityRepository<Lease>>> leaseRepositoryProvider =
//       entityRepositoryProvider<Lease, LeaseCodec>("leaseRepositoryProvider");
//
// A repository with methods of its own names its interface and its two
// implementations (derived from LocalEntityRepository<T, Interface> and
// SupabaseEntityRepository<T, Interface>, with their constructors):
//
//   entityRepositoryProvider<Lease, LeaseCodec, LeaseRepository, LocalLeaseRepository,
//                            SupabaseLeaseRepository>("leaseRepositoryProvider");
template <class T, class Codec, class Interface = EntityRepository<T>,
          class Local = LocalEntityRepository<T, Interface>, class Hosted = SupabaseEntityRepository<T, Interface>>
Provider<std::shared_ptr<Interface>> entityRepositoryProvider(const char* name,
                                                              std::function<QList<T>(Ref&)> localRows = {}) {
  return Provider<std::shared_ptr<Interface>>(
      [localRows = std::move(localRows)](Ref& ref) -> std::shared_ptr<Interface> {
        auto codec = std::make_shared<const Codec>();
        std::shared_ptr<Interface> repository;
        if (ref.watch(backendProvider) == Backend::local) {
          repository = std::make_shared<Local>(std::move(codec), localRows ? localRows(ref) : QList<T>{});
        } else {
          repository = std::make_shared<Hosted>(
              ref.watch(supabaseClientProvider), std::move(codec), StreamController<RefreshEvent>({.broadcast = true}));
        }
        ref.onDispose([repository] { repository->dispose(); });
        return repository;
      },
      {.name = name, .keepAlive = true});
}

}  // namespace vt
