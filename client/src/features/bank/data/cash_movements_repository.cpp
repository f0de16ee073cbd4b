/*
 * Provides the till movements through the generic entity repository with CashMovementCodec, and a
 * stream of those belonging to the selected company. No demonstration rows are passed to the
 * repository.
 */
#include "features/bank/data/cash_movements_repository.h"

#include "features/bank/data/bank_codecs.h"
#include "features/companies/data/selected_company.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<CashMovement>>> cashMovementsRepositoryProvider =
    entityRepositoryProvider<CashMovement, CashMovementCodec>("cashMovementsRepositoryProvider");

const StreamProvider<QList<CashMovement>> cashMovementsStreamProvider(
    [](Ref& ref) -> Stream<QList<CashMovement>> {
      // Watching the id makes the stream follow a change of the selected company.
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<CashMovement>>::value({});
      return ref.watch(cashMovementsRepositoryProvider)->watch(*companyId);
    },
    {.name = "cashMovementsStreamProvider", .keepAlive = true});

}  // namespace vt
