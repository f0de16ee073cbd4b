#pragma once

#include <QList>
#include <memory>

#include "features/bank/domain/bank_account.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// Every company's bank and cash accounts: hosted over "bank_accounts", or in
// memory on the local backend, which starts from the demonstration accounts.
// Lives as long as the container and is disposed with it.
extern const Provider<std::shared_ptr<EntityRepository<BankAccount>>> bankAccountsRepositoryProvider;

// The selected company's accounts as the repository lists them; one empty
// list when no company is selected. A row that can't be read fails the
// stream, never shows as a shorter list.
extern const StreamProvider<QList<BankAccount>> bankAccountsStreamProvider;

}  // namespace vt
