/*
 * Carries out two commands, saving a lease and posting a month's rents. Posting awaits the leases
 * and the posted identifiers, writes the missing entries, and then moves the posted month of the
 * leases that lag behind. The repositories are read before the command starts and captured by it.
 */
#include "features/rent/presentation/rent_controller.h"

#include <memory>

#include "features/ledger/data/journal_repository.h"
#include "features/rent/data/rent_entries.h"
#include "features/rent/data/rent_repository.h"
#include "features/rent/domain/rent_month.h"
#include "features/rent/domain/rent_posting.h"
#include "platform/state/command.h"
#include "platform/utils/date_format.h"

namespace vt {

namespace {

using Leases = std::shared_ptr<RentRepository>;
using Journal = std::shared_ptr<EntityRepository<JournalEntry>>;

Future<void> runMonth(ProviderContainer* container, Leases leases, Journal journal, QDate month) {
  Future<QList<RentContract>> listed = container->readFuture(rentsStreamProvider);
  const QList<RentContract> list = co_await listed;
  Future<QSet<QString>> entries = container->readFuture(rentEntriesStreamProvider);
  const QSet<QString> posted = co_await entries;
  QList<JournalEntry> missing;
  QStringList behind;
  for (const RentContract& lease : list) {
    if (!lease.isActive || !lease.covers(month)) continue;
    // This test and the next are independent. If entries were written but marking failed, a later
    // run finds nothing missing and still marks the lease. A lease posted through June but without
    // its May entry gets the entry and no mark.
    if (isRentDue(lease, month, posted)) missing.append(posting::forRent(lease, month));
    if (!lease.postedThrough || startOfMonth(*lease.postedThrough) < month) behind.append(lease.id);
  }
  // The entries first: a month is never marked without its entry.
  if (!missing.isEmpty()) {
    Future<void> written = journal->upsertAll(missing);
    co_await written;
  }
  if (!behind.isEmpty()) {
    Future<void> marked = leases->markPosted(behind, month);
    co_await marked;
  }
}

}  // namespace

Future<void> RentController::build() { co_return; }

Future<bool> RentController::save(RentContract contract) {
  Leases leases = ref().read(rentRepositoryProvider);
  return runCommand(*this, [leases, contract = std::move(contract)] { return leases->upsert(contract); });
}

Future<bool> RentController::postMonth(QDate month) {
  ProviderContainer* container = &ref().container();
  Leases leases = ref().read(rentRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  // The month is cut to its first day, which covers() and the comparisons in runMonth rely on. The
  // container is captured as a plain pointer, so it must outlive the run.
  return runCommand(*this, [container, leases, journal, first = startOfMonth(month)] {
    return runMonth(container, leases, journal, first);
  });
}

const AsyncNotifierProvider<RentController> rentControllerProvider({.name = "rentControllerProvider"});

}  // namespace vt
