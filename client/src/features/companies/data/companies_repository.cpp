/*
 * Chooses between the in-memory and the hosted companies repository by the current backend, then
 * derives the signed-in user's list from that choice. The providers watch what they depend on, so
 * a change of backend or user rebuilds them instead of leaving a stale list. Which firm is asked
 * for is settled here, not in the repositories.
 */
#include "features/companies/data/companies_repository.h"

#include "features/auth/domain/current_user.h"
#include "features/companies/data/local_companies_repository.h"
#include "features/companies/data/supabase_companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<CompaniesRepository>> companiesRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<CompaniesRepository> {
      std::shared_ptr<CompaniesRepository> repository;
      if (ref.watch(backendProvider) == Backend::local)
        repository = std::make_shared<LocalCompaniesRepository>(demoRows(&DemoSeed::companies)(ref));
      else
        repository = std::make_shared<SupabaseCompaniesRepository>(ref.watch(supabaseClientProvider));
      // The callback holds its own shared pointer, so the repository is still alive when its
      // dispose runs.
      ref.onDispose([repository] { repository->dispose(); });
      return repository;
    },
    {.name = "companiesRepositoryProvider", .keepAlive = true});

const StreamProvider<QList<Company>> companiesStreamProvider(
    [](Ref& ref) -> Stream<QList<Company>> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      if (!user) return Stream<QList<Company>>::value({});
      // A user "u1" in team "t1" watches firm "t1"; without a teamId he watches "u1".
      return ref.watch(companiesRepositoryProvider)->watch(user->teamId.value_or(user->id));
    },
    {.name = "companiesStreamProvider", .keepAlive = true});

const Provider<bool> applyModeProvider([](Ref& ref) { return ref.watch(backendProvider) != Backend::local; },
                                       {.keepAlive = true});

}  // namespace vt
