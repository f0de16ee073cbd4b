/*
 * Picks the local or the Supabase invitation store through the shared backend helper, and serves
 * each company's invitations from a family of futures keyed by company id.
 */
#include "features/companies/data/accountant_invites_repository.h"

#include "features/companies/data/local_accountant_invites_repository.h"
#include "features/companies/data/supabase_accountant_invites_repository.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<AccountantInvitesRepository>> accountantInvitesRepositoryProvider =
    backendRepositoryProvider<AccountantInvitesRepository, LocalAccountantInvitesRepository,
                              SupabaseAccountantInvitesRepository>("accountantInvitesRepositoryProvider");

const Family<FutureProvider<QList<AccountantInvite>>, QString> companyInvitesProvider([](const QString& companyId) {
  // The loader keeps its own copy of the id, since it runs after this function has returned.
  // keepAlive holds a loaded list while nobody watches it.
  return FutureProvider<QList<AccountantInvite>>(
      [companyId](Ref& ref) { return ref.watch(accountantInvitesRepositoryProvider)->list(companyId); },
      {.name = "companyInvitesProvider", .keepAlive = true});
});

}  // namespace vt
