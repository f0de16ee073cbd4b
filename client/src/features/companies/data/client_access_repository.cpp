/*
 * Picks the local or the Supabase store of owner logins through the shared backend helper, and
 * serves each company's login from a family of futures keyed by company id.
 */
#include "features/companies/data/client_access_repository.h"

#include "features/companies/data/local_client_access_repository.h"
#include "features/companies/data/supabase_client_access_repository.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<ClientAccessRepository>> clientAccessRepositoryProvider =
    backendRepositoryProvider<ClientAccessRepository, LocalClientAccessRepository,
                              SupabaseClientAccessRepository>("clientAccessRepositoryProvider");

const Family<FutureProvider<std::optional<ClientAccess>>, QString> clientAccessProvider([](const QString& companyId) {
  return FutureProvider<std::optional<ClientAccess>>(
      [companyId](Ref& ref) { return ref.watch(clientAccessRepositoryProvider)->current(companyId); },
      {.name = "clientAccessProvider(" + companyId.toStdString() + ")"});
});

}  // namespace vt
