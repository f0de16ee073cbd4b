#pragma once

#include <QList>
#include <memory>

#include "features/bank/domain/bank_transaction.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The statement lines of every company, and the write of a whole statement at
// once: a long statement written line by line would re-read the company's
// lines after each one.
class BankTransactionsRepository : public EntityRepository<BankTransaction> {
 public:
  // Upserts every line; the live lists change once (hosted: once per block of
  // lines). A failure part way keeps the blocks already written.
  virtual Future<void> upsertAll(const QList<BankTransaction>& lines) = 0;
};

// Hosted over "bank_transactions", or in memory on the local backend, which
// starts from the demonstration statement lines. Lives as long as the
// container and is disposed with it.
extern const Provider<std::shared_ptr<BankTransactionsRepository>> bankTransactionsRepositoryProvider;

// The selected company's statement lines as the repository lists them; one
// empty list when no company is selected. A row that can't be read fails the
// stream, never shows as a shorter list.
extern const StreamProvider<QList<BankTransaction>> bankTransactionsStreamProvider;

}  // namespace vt
