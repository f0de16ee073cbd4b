/*
 * Runs journal posts as commands whose progress and errors become this notifier's state. post
 * writes a finished entry after a balance test; postWithMapping first waits for the account
 * mapping and lets the caller build the entry from it.
 */
#include "features/ledger/presentation/ledger_controller.h"

#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/state/command.h"

namespace vt {

Future<void> LedgerController::build() { co_return; }

Future<bool> LedgerController::post(JournalEntry entry) {
  if (!entry.isBalanced()) return Future<bool>::value(false);
  auto repository = ref().read(journalRepositoryProvider);
  return runCommand(*this, [repository, entry = std::move(entry)] { return repository->upsert(entry); });
}

Future<bool> LedgerController::postWithMapping(std::function<JournalEntry(const AccountMapping&)> build) {
  return runCommand(*this, [this, build = std::move(build)] { return writeWithMapping(build); });
}

Future<void> LedgerController::writeWithMapping(std::function<JournalEntry(const AccountMapping&)> build) {
  Future<AccountMapping> read = ref().container().readFuture(accountMappingProvider);
  // A failed read throws here, so build is not called and nothing reaches the repository; the
  // error goes on to runCommand.
  const AccountMapping mapping = co_await read;
  Future<void> written = ref().read(journalRepositoryProvider)->upsert(build(mapping));
  co_await written;
}

const AsyncNotifierProvider<LedgerController> ledgerControllerProvider({.name = "ledgerControllerProvider"});

}  // namespace vt
