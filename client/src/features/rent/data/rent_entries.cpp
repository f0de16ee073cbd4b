/*
 * Streams the set of identifiers of the rent entries in the selected company's journal. On the
 * local backend it watches the journal and filters it here; on the hosted one it runs a query that
 * filters by company and source, and runs it again on changes. Both branches give the same kind of
 * set, so readers need not know which backend is in use.
 */
#include "features/rent/data/rent_entries.h"

#include <stdexcept>

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_query.h"
#include "platform/data/supabase_watch.h"

namespace vt {

namespace {

const QString kJournal = QStringLiteral("journal_entries");

// The client and the company id are taken by value, so the coroutine owns them while it is
// suspended and the caller's copies may be gone.
Future<QSet<QString>> readRentEntryIds(std::shared_ptr<HostedClient> client, QString companyId) {
  RestQuery query(kJournal);
  query.select(QStringLiteral("id")).eq(QStringLiteral("company_id"), companyId).eq(QStringLiteral("source"),
                                                                                     QStringLiteral("rent"));
  Future<JsonText> reading = client->select(query);
  const Json rows = (co_await reading).toJson();
  if (!rows.is_array()) throw std::runtime_error("a read of the rent entries gave no list");
  QSet<QString> ids;
  ids.reserve(static_cast<qsizetype>(rows.size()));
  for (const Json& row : rows) {
    // A bad row fails the whole read and is not skipped: a dropped identifier would make its month
    // look unposted, and so due.
    if (!row.is_object() || !row.contains("id") || !row["id"].is_string())
      throw std::runtime_error("a rent entry without an identifier");
    ids.insert(QString::fromStdString(row["id"].get<std::string>()));
  }
  co_return ids;
}

}  // namespace

const StreamProvider<QSet<QString>> rentEntriesStreamProvider(
    [](Ref& ref) -> Stream<QSet<QString>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Gives one empty set, so a caller awaiting a value, as the monthly run does, still gets
      // one.
      if (!companyId) return Stream<QSet<QString>>::value({});
      if (ref.watch(backendProvider) == Backend::local) {
        return ref.watch(journalRepositoryProvider)->watch(*companyId).map([](const QList<JournalEntry>& entries) {
          QSet<QString> ids;
          for (const JournalEntry& entry : entries)
            if (entry.source == JournalSource::rent) ids.insert(entry.id);
          return ids;
        });
      }
      std::shared_ptr<HostedClient> client = ref.watch(supabaseClientProvider);
      // The query lambda holds its own copies because it is called again after this builder has
      // returned.
      return watchQuery<QSet<QString>>(
          client, [client, companyId = *companyId] { return readRentEntryIds(client, companyId); }, {kJournal},
          WatchOptions{.filterColumn = QStringLiteral("company_id"), .filterValue = *companyId});
    },
    {.name = "rentEntriesStreamProvider", .keepAlive = true});

}  // namespace vt
