#include "features/companies/data/companies_repository.h"

#include <stdexcept>

#include "core/data/backend.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/local_companies_repository.h"

namespace vt {

const Provider<std::shared_ptr<CompaniesRepository>> companiesRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<CompaniesRepository> {
      if (ref.watch(backendProvider) != Backend::local)
        throw std::logic_error("the hosted companies repository is not available yet");
      auto repository = std::make_shared<LocalCompaniesRepository>();
      ref.onDispose([repository] { repository->dispose(); });
      return repository;
    },
    {.name = "companiesRepositoryProvider", .keepAlive = true});

const StreamProvider<QList<Company>> companiesStreamProvider(
    [](Ref& ref) -> Stream<QList<Company>> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      if (!user) return Stream<QList<Company>>::value({});
      return ref.watch(companiesRepositoryProvider)->watch(user->teamId.value_or(user->id));
    },
    {.name = "companiesStreamProvider", .keepAlive = true});

const Provider<bool> applyModeProvider([](Ref& ref) { return ref.watch(backendProvider) != Backend::local; },
                                       {.keepAlive = true});

}  // namespace vt
