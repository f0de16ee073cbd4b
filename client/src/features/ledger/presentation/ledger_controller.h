#pragma once

#include <functional>

#include "features/ledger/domain/account_mapping.h"
#include "features/ledger/domain/journal_entry.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// Posts users' journal entries. Its state has no data: done, loading while a
// post runs, or the error of the last post that failed. Overlapping posts
// set the state in turn; the last to finish wins.
class LedgerController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  // Writes the entry through the journal repository (an entry with the same
  // identifier is replaced). An unbalanced entry is refused at once: false,
  // nothing written, the state unchanged. Otherwise the state is loading,
  // then done or the write's error; true when the write succeeded.
  Future<bool> post(JournalEntry entry);

  // Writes the entry that `build` makes from the selected company's account
  // mapping, once the mapping is read. When it cannot be read nothing is
  // written: the state is an AccountMappingUnavailable error and the answer
  // false. Entries of the posting rules pass without the balance test.
  Future<bool> postWithMapping(std::function<JournalEntry(const AccountMapping&)> build);

 private:
  // A member, so that it never resumes once the controller is gone.
  Future<void> writeWithMapping(std::function<JournalEntry(const AccountMapping&)> build);
};

extern const AsyncNotifierProvider<LedgerController> ledgerControllerProvider;

}  // namespace vt
