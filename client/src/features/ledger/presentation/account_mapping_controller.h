#pragma once

#include "features/ledger/domain/account_mapping.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// Saves companies' account mappings. Its state has no data: done, loading
// while a save runs, or the error of the last save that failed.
class AccountMappingController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  // Writes the company's mapping (its one row); true when it was written.
  Future<bool> save(CompanyAccountMapping mapping);
};

extern const AsyncNotifierProvider<AccountMappingController> accountMappingControllerProvider;

}  // namespace vt
