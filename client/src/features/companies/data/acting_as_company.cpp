/*
 * Works out whose owner's view is shown, from the signed-in user and the acted-as company.
 */
#include "features/companies/data/acting_as_company.h"

#include "features/auth/domain/current_user.h"

namespace vt {

const NotifierProvider<ActingAsCompany> actingAsCompanyProvider({.name = "actingAsCompanyProvider", .keepAlive = true});

const Provider<std::optional<QString>> ownerCompanyIdProvider(
    [](Ref& ref) -> std::optional<QString> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      // An owner's companyId is returned as it stands, so an acted-as company has no effect for
      // him.
      if (user && user->isOwner()) return user->companyId;
      return ref.watch(actingAsCompanyProvider);
    },
    {.name = "ownerCompanyIdProvider"});

}  // namespace vt
