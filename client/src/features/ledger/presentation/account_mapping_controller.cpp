/*
 * Saves a company's account mapping through the repository, while runCommand drives this
 * notifier's state and turns the write into a true or false answer.
 */
#include "features/ledger/presentation/account_mapping_controller.h"

#include "features/ledger/data/account_mapping_repository.h"
#include "platform/state/command.h"

namespace vt {

Future<void> AccountMappingController::build() { co_return; }

Future<bool> AccountMappingController::save(CompanyAccountMapping mapping) {
  auto repository = ref().read(accountMappingRepositoryProvider);
  // The lambda holds its own mapping and repository handle, so the write needs nothing of this
  // frame.
  return runCommand(*this, [repository, mapping = std::move(mapping)] { return repository->upsert(mapping); });
}

const AsyncNotifierProvider<AccountMappingController> accountMappingControllerProvider(
    {.name = "accountMappingControllerProvider"});

}  // namespace vt
