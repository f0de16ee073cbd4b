#include "features/ledger/data/journal_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<JournalEntry>>> journalRepositoryProvider =
    entityRepositoryProvider<JournalEntry, JournalEntryCodec>("journalRepositoryProvider",
                                                             demoRows(&DemoSeed::journal));

const StreamProvider<QList<JournalEntry>> journalStreamProvider(
    [](Ref& ref) -> Stream<QList<JournalEntry>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<JournalEntry>>::value({});
      // From the row list: after a change its plain list is a fresh copy,
      // which is sorted in place instead of being copied once more.
      return ref.watch(journalRepositoryProvider)->watchRowList(*companyId).map([](const RowList<JournalEntry>& entries) {
        QList<JournalEntry> sorted = entries.toList();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const JournalEntry& a, const JournalEntry& b) { return a.date < b.date; });
        return sorted;
      });
    },
    {.name = "journalStreamProvider", .keepAlive = true});

}  // namespace vt
