/*
 * Supplies the cashiers' repository and, built on it, a live list for the selected company. The
 * list watches the selection, so choosing another company runs the builder again and switches to
 * that company's rows. Each list the repository emits is sorted on its way through.
 */
#include "features/pos/data/pos_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/pos/data/pos_cashier_codec.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<PosCashier>>> posCashiersRepositoryProvider =
    entityRepositoryProvider<PosCashier, PosCashierCodec>("posCashiersRepositoryProvider",
                                                          demoRows(&DemoSeed::posCashiers));

const StreamProvider<QList<PosCashier>> posCashiersProvider(
    [](Ref& ref) -> Stream<QList<PosCashier>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<PosCashier>>::value({});
      return ref.watch(posCashiersRepositoryProvider)->watch(*companyId).map([](QList<PosCashier> cashiers) {
        // A stable sort leaves cashiers with equal names in the order the repository gave them.
        std::stable_sort(cashiers.begin(), cashiers.end(),
                         [](const PosCashier& a, const PosCashier& b) { return a.name < b.name; });
        return cashiers;
      });
    },
    {.name = "posCashiersProvider"});

}  // namespace vt
