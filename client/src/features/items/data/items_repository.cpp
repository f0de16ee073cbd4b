/*
 * Wires the items into the provider system: one provider combines the codec, the local and hosted
 * repositories and the demonstration rows, the other streams the selected company's items from
 * whichever repository the first one gives.
 */
#include "features/items/data/items_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/items/data/items_codec.h"
#include "features/items/data/local_items_repository.h"
#include "features/items/data/supabase_items_repository.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

namespace {

// Only the till's goods depend on the day passed in.
QList<Item> demoItems(const QDate& today) { return DemoSeed::items() + DemoSeed::tillGoods(today); }

}  // namespace

const Provider<std::shared_ptr<ItemsRepository>> itemsRepositoryProvider =
    entityRepositoryProvider<Item, ItemCodec, ItemsRepository, LocalItemsRepository, SupabaseItemsRepository>(
        "itemsRepositoryProvider", demoRows(&demoItems));

const StreamProvider<QList<Item>> itemsStreamProvider(
    [](Ref& ref) -> Stream<QList<Item>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Returns before the repository is requested, so without a company none is watched here.
      if (!companyId) return Stream<QList<Item>>::value({});
      return ref.watch(itemsRepositoryProvider)->watch(*companyId);
    },
    {.name = "itemsStreamProvider", .keepAlive = true});

}  // namespace vt
