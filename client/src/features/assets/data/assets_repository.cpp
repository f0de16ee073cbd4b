/*
 * Connects the fixed assets to storage and streams those of the selected company. The stream
 * watches both the selection and the repository, so a change of either makes it start again.
 */
#include "features/assets/data/assets_repository.h"

#include "features/assets/data/fixed_asset_codec.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<FixedAsset>>> assetsRepositoryProvider =
    entityRepositoryProvider<FixedAsset, FixedAssetCodec>("assetsRepositoryProvider", demoRows(&DemoSeed::assets));

const StreamProvider<QList<FixedAsset>> assetsStreamProvider(
    [](Ref& ref) -> Stream<QList<FixedAsset>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Without a company the stream still delivers an empty list, so its listeners aren't left
      // waiting.
      if (!companyId) return Stream<QList<FixedAsset>>::value({});
      return ref.watch(assetsRepositoryProvider)->watch(*companyId);
    },
    {.name = "assetsStreamProvider", .keepAlive = true});

}  // namespace vt
