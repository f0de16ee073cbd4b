/*
 * Wires bank accounts into the provider graph: a generic entity repository that maps rows through
 * BankAccountCodec, and a stream on top of it. The stream takes the selected company's id and
 * hands back what the repository's watch yields for that id.
 */
#include "features/bank/data/bank_accounts_repository.h"

#include "features/bank/data/bank_codecs.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<BankAccount>>> bankAccountsRepositoryProvider =
    entityRepositoryProvider<BankAccount, BankAccountCodec>("bankAccountsRepositoryProvider",
                                                           demoRows(&DemoSeed::bankAccounts));

const StreamProvider<QList<BankAccount>> bankAccountsStreamProvider(
    [](Ref& ref) -> Stream<QList<BankAccount>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // The repository is watched only past this point, so without a selected company the stream
      // doesn't depend on it.
      if (!companyId) return Stream<QList<BankAccount>>::value({});
      return ref.watch(bankAccountsRepositoryProvider)->watch(*companyId);
    },
    {.name = "bankAccountsStreamProvider", .keepAlive = true});

}  // namespace vt
