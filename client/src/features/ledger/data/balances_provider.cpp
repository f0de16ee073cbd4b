#include "features/ledger/data/balances_provider.h"

#include "features/ledger/data/journal_repository.h"

namespace vt {

const Provider<AsyncValue<Balances>> balancesProvider(
    [](Ref& ref) -> AsyncValue<Balances> {
      const AsyncValue<QList<JournalEntry>>& journal = ref.watch(journalStreamProvider);
      if (journal.hasError()) {
        // Without the entries of an earlier read: after a failed read there
        // are no balances to show, not even those of another company or of
        // no company at all.
        const auto failed = AsyncValue<Balances>::error(journal.error());
        return journal.isLoading() ? AsyncValue<Balances>::loading().copyWithPrevious(failed) : failed;
      }
      if (!journal.hasValue()) return AsyncValue<Balances>::loading();
      const auto data = AsyncValue<Balances>::data(Balances(*journal.valueOrNull()));
      return journal.isLoading() ? AsyncValue<Balances>::loading().copyWithPrevious(data) : data;
    },
    {.name = "balancesProvider"});

}  // namespace vt
