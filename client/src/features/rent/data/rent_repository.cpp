/*
 * Sets up how the rest of the program reaches the leases. One provider hands out the repository,
 * built from the codec, a local and a hosted implementation and the demonstration rows; the other
 * takes that repository and streams the leases of the selected company from it.
 */
#include "features/rent/data/rent_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/rent/data/local_rent_repository.h"
#include "features/rent/data/rent_codec.h"
#include "features/rent/data/supabase_rent_repository.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<RentRepository>> rentRepositoryProvider =
    entityRepositoryProvider<RentContract, RentContractCodec, RentRepository, LocalRentRepository,
                             SupabaseRentRepository>("rentRepositoryProvider", demoRows(&DemoSeed::rents));

const StreamProvider<QList<RentContract>> rentsStreamProvider(
    [](Ref& ref) -> Stream<QList<RentContract>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Without a company the repository is not watched at all.
      if (!companyId) return Stream<QList<RentContract>>::value({});
      return ref.watch(rentRepositoryProvider)->watch(*companyId);
    },
    {.name = "rentsStreamProvider", .keepAlive = true});

}  // namespace vt
