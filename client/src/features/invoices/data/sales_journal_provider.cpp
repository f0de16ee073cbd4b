/*
 * Derives the sales journal from the watched invoice list and carries the list's loading and error
 * states over to the rows.
 */
#include "features/invoices/data/sales_journal_provider.h"

#include "features/invoices/data/invoices_repository.h"

namespace vt {

const Provider<AsyncValue<std::vector<SalesJournalRow>>> salesJournalProvider(
    [](Ref& ref) -> AsyncValue<std::vector<SalesJournalRow>> {
      using Rows = std::vector<SalesJournalRow>;
      const AsyncValue<QList<Invoice>>& invoices = ref.watch(invoicesStreamProvider);
      if (invoices.hasError()) {
        const auto failed = AsyncValue<Rows>::error(invoices.error());
        // A reload after a failure reports loading but keeps the earlier error with it.
        return invoices.isLoading() ? AsyncValue<Rows>::loading().copyWithPrevious(failed) : failed;
      }
      // Past this check the list has a value, so the dereference below holds.
      if (!invoices.hasValue()) return AsyncValue<Rows>::loading();
      const auto data = AsyncValue<Rows>::data(SalesJournal::rows(*invoices.valueOrNull()));
      return invoices.isLoading() ? AsyncValue<Rows>::loading().copyWithPrevious(data) : data;
    },
    {.name = "salesJournalProvider"});

}  // namespace vt
