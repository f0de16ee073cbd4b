#pragma once

#include <memory>

#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/state/provider.h"

namespace vt {

// The one declaration of a repository that has a class of its own for each
// backend (procedures and server functions on the hosted one, their stand-ins
// in memory on the local one): `Local` built bare, `Hosted` over the hosted
// client. Kept alive, so a command that writes never finds it gone halfway.
//
//   const Provider<std::shared_ptr<AuditRepository>> auditRepositoryProvider =
//       backendRepositoryProvider<AuditRepository, LocalAuditRepository, SupabaseAuditRepository>(
//           "auditRepositoryProvider");
template <class Interface, class Local, class Hosted>
Provider<std::shared_ptr<Interface>> backendRepositoryProvider(const char* name) {
  return Provider<std::shared_ptr<Interface>>(
      [](Ref& ref) -> std::shared_ptr<Interface> {
        if (ref.watch(backendProvider) == Backend::local) return std::make_shared<Local>();
        return std::make_shared<Hosted>(ref.watch(supabaseClientProvider));
      },
      {.name = name, .keepAlive = true});
}

}  // namespace vt
