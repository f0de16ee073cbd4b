#include "features/ledger/data/journal_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "platform/async/map_aside.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

namespace {

// Journals of this many entries on are sorted off the application's thread.
constexpr qsizetype kSortedAside = 5000;

}  // namespace

const Provider<std::shared_ptr<EntityRepository<JournalEntry>>> journalRepositoryProvider =
    entityRepositoryProvider<JournalEntry, JournalEntryCodec>("journalRepositoryProvider",
                                                             demoRows(&DemoSeed::journal));

const StreamProvider<QList<JournalEntry>> journalStreamProvider(
    [](Ref& ref) -> Stream<QList<JournalEntry>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<JournalEntry>>::value({});
      // From the row list: after a change its plain list is a fresh copy,
      // which is sorted in place instead of being copied once more. A large
      // journal is copied and sorted on a worker (a quarter of a million
      // entries take a few hundred milliseconds), so that a change heard
      // from another user does not hold up the screens.
      return mapAside(
          ref.watch(journalRepositoryProvider)->watchRowList(*companyId),
          [](const RowList<JournalEntry>& entries) {
            QList<JournalEntry> sorted = entries.toList();
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const JournalEntry& a, const JournalEntry& b) { return a.date < b.date; });
            return sorted;
          },
          [](const RowList<JournalEntry>& entries) { return entries.size() >= kSortedAside; });
    },
    {.name = "journalStreamProvider", .keepAlive = true});

}  // namespace vt
