#include "features/companies/data/accountant_invites_repository.h"

#include "features/companies/data/local_accountant_invites_repository.h"
#include "features/companies/data/supabase_accountant_invites_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<AccountantInvitesRepository>> accountantInvitesRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<AccountantInvitesRepository> {
      if (ref.watch(backendProvider) == Backend::local) return std::make_shared<LocalAccountantInvitesRepository>();
      return std::make_shared<SupabaseAccountantInvitesRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "accountantInvitesRepositoryProvider", .keepAlive = true});

const Family<FutureProvider<QList<AccountantInvite>>, QString> companyInvitesProvider([](const QString& companyId) {
  return FutureProvider<QList<AccountantInvite>>(
      [companyId](Ref& ref) { return ref.watch(accountantInvitesRepositoryProvider)->list(companyId); },
      {.name = "companyInvitesProvider", .keepAlive = true});
});

}  // namespace vt
