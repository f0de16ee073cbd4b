#include "features/ledger/data/journal_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/local_entity_repository.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<JournalEntry>>> journalRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<EntityRepository<JournalEntry>> {
      auto codec = std::make_shared<const JournalEntryCodec>();
      std::shared_ptr<EntityRepository<JournalEntry>> repository;
      if (ref.watch(backendProvider) == Backend::local)
        repository = std::make_shared<LocalEntityRepository<JournalEntry>>(std::move(codec));
      else
        repository = std::make_shared<SupabaseEntityRepository<JournalEntry>>(
            ref.watch(supabaseClientProvider), std::move(codec), StreamController<RefreshEvent>({.broadcast = true}));
      ref.onDispose([repository] { repository->dispose(); });
      return repository;
    },
    {.name = "journalRepositoryProvider", .keepAlive = true});

const StreamProvider<QList<JournalEntry>> journalStreamProvider(
    [](Ref& ref) -> Stream<QList<JournalEntry>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<JournalEntry>>::value({});
      return ref.watch(journalRepositoryProvider)->watch(*companyId).map([](const QList<JournalEntry>& entries) {
        QList<JournalEntry> sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const JournalEntry& a, const JournalEntry& b) { return a.date < b.date; });
        return sorted;
      });
    },
    {.name = "journalStreamProvider", .keepAlive = true});

}  // namespace vt
