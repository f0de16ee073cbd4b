/*
 * Sets up the applications repository from its local and hosted implementations and a live list on
 * top of it. The list depends on both the user and the repository, so a change in either starts a
 * new stream. The firm is keyed by the same rule as in the companies list.
 */
#include "features/companies/data/company_applications_repository.h"

#include "features/auth/domain/current_user.h"
#include "features/companies/data/local_company_applications_repository.h"
#include "features/companies/data/supabase_company_applications_repository.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<CompanyApplicationsRepository>> companyApplicationsRepositoryProvider =
    backendRepositoryProvider<CompanyApplicationsRepository, LocalCompanyApplicationsRepository,
                              SupabaseCompanyApplicationsRepository>("companyApplicationsRepositoryProvider");

const StreamProvider<QList<CompanyApplication>> myApplicationsProvider(
    [](Ref& ref) -> Stream<QList<CompanyApplication>> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      // The repository is not asked for until there is a user whose applications can be listed.
      if (!user) return Stream<QList<CompanyApplication>>::value({});
      return ref.watch(companyApplicationsRepositoryProvider)->watchMine(user->teamId.value_or(user->id));
    },
    {.name = "myApplicationsProvider", .keepAlive = true});

}  // namespace vt
