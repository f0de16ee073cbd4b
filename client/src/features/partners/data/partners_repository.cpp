#include "features/partners/data/partners_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/partners/data/partners_codec.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<Partner>>> partnersRepositoryProvider =
    entityRepositoryProvider<Partner, PartnerCodec>("partnersRepositoryProvider", demoRows(&DemoSeed::partners));

const StreamProvider<QList<Partner>> partnersStreamProvider(
    [](Ref& ref) -> Stream<QList<Partner>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<Partner>>::value({});
      return ref.watch(partnersRepositoryProvider)->watch(*companyId);
    },
    {.name = "partnersStreamProvider", .keepAlive = true});

}  // namespace vt
