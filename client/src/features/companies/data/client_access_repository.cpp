#include "features/companies/data/client_access_repository.h"

#include "features/companies/data/local_client_access_repository.h"
#include "features/companies/data/supabase_client_access_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<ClientAccessRepository>> clientAccessRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<ClientAccessRepository> {
      if (ref.watch(backendProvider) == Backend::local) return std::make_shared<LocalClientAccessRepository>();
      return std::make_shared<SupabaseClientAccessRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "clientAccessRepositoryProvider", .keepAlive = true});

const Family<FutureProvider<std::optional<ClientAccess>>, QString> clientAccessProvider([](const QString& companyId) {
  return FutureProvider<std::optional<ClientAccess>>(
      [companyId](Ref& ref) { return ref.watch(clientAccessRepositoryProvider)->current(companyId); },
      {.name = "clientAccessProvider(" + companyId.toStdString() + ")"});
});

}  // namespace vt
