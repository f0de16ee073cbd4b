#include "features/ledger/presentation/ledger_controller.h"

#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"

namespace vt {

Future<void> LedgerController::build() { co_return; }

Future<bool> LedgerController::post(JournalEntry entry) {
  if (!entry.isBalanced()) co_return false;
  setState(AsyncValue<void>::loading());
  Future<AsyncValue<void>> written =
      AsyncValue<void>::guard([&] { return ref().read(journalRepositoryProvider)->upsert(entry); });
  const AsyncValue<void> outcome = co_await written;
  setState(outcome);
  co_return !outcome.hasError();
}

Future<bool> LedgerController::postWithMapping(std::function<JournalEntry(const AccountMapping&)> build) {
  setState(AsyncValue<void>::loading());
  Future<AsyncValue<void>> written = AsyncValue<void>::guard([&] { return writeWithMapping(build); });
  const AsyncValue<void> outcome = co_await written;
  setState(outcome);
  co_return !outcome.hasError();
}

Future<void> LedgerController::writeWithMapping(std::function<JournalEntry(const AccountMapping&)> build) {
  Future<AccountMapping> read = ref().container().readFuture(accountMappingProvider);
  const AccountMapping mapping = co_await read;
  Future<void> written = ref().read(journalRepositoryProvider)->upsert(build(mapping));
  co_await written;
}

const AsyncNotifierProvider<LedgerController> ledgerControllerProvider({.name = "ledgerControllerProvider"});

}  // namespace vt
