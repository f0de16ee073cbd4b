/*
 * Stores statement lines one by one or a whole statement at a time, with one repository class for
 * the local backend and one for the hosted one. The local class puts the whole list into its table
 * in a single call. The hosted class first turns every line into JSON blocks, then hands them to
 * writeBlocks, which sends them one after another and announces the change at the end. The stream
 * provider follows the selected company and passes on the repository's watch.
 */
#include "features/bank/data/bank_transactions_repository.h"

#include <exception>

#include "features/bank/data/bank_codecs.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

namespace {

// Rows per write request: well inside the server's limit on rows and bytes.
constexpr qsizetype kRowsPerRequest = 2000;

// Adds only the bulk write to the generic in-memory repository; the inherited constructors and
// table are used as they are.
class LocalBankTransactionsRepository : public LocalEntityRepository<BankTransaction, BankTransactionsRepository> {
 public:
  using LocalEntityRepository::LocalEntityRepository;

  Future<void> upsertAll(const QList<BankTransaction>& lines) override {
    table_.upsertAll(lines, [](const BankTransaction& line) { return line.id; });
    return Future<void>::value();
  }
};

// The writes and their change event outlive the repository that started them.
Future<void> writeBlocks(std::shared_ptr<HostedData> client, QString table, QList<Json> blocks,
                         StreamController<RefreshEvent> changes) {
  // The failure is kept instead of being thrown at once, because the change event below has to go
  // out first: blocks written before the failure are already stored and listeners need to see
  // them.
  std::exception_ptr failure;
  for (const Json& block : blocks) {
    try {
      Future<void> written = client->upsert(table, block);
      // Each block is awaited before the next is sent, so on a failure only the blocks before it
      // are known to be stored and the later ones were never sent.
      co_await written;
    } catch (...) {
      failure = std::current_exception();
      break;
    }
  }
  // The controller may have been closed while the requests were running, since this coroutine can
  // outlast its repository.
  if (!changes.isClosed()) changes.add({});
  if (failure) std::rethrow_exception(failure);
}

class SupabaseBankTransactionsRepository
    : public SupabaseEntityRepository<BankTransaction, BankTransactionsRepository> {
 public:
  using SupabaseEntityRepository::SupabaseEntityRepository;

  // Not a coroutine itself: the lines are read in full before it returns, so the caller's list
  // needn't outlive the call. writeBlocks takes its arguments by value for the same reason, as
  // references could dangle once it suspends.
  Future<void> upsertAll(const QList<BankTransaction>& lines) override {
    QList<Json> blocks;
    try {
      // With 4500 lines the blocks start at 0, 2000 and 4000 and hold 2000, 2000 and 500 rows; mid
      // cuts the last one short.
      for (qsizetype start = 0; start < lines.size(); start += kRowsPerRequest) {
        Json block = Json::array();
        for (const BankTransaction& line : lines.mid(start, kRowsPerRequest)) block.push_back(codec_->toRow(line));
        blocks.append(std::move(block));
      }
    } catch (...) {
      // A line that can't be encoded fails the returned future rather than throwing at the caller.
      // As nothing is sent until all blocks are built, no part of the statement is stored in that
      // case.
      return Future<void>::error(std::current_exception());
    }
    // An empty list completes at once, with no request and no change event.
    if (blocks.isEmpty()) return Future<void>::value();
    return writeBlocks(client_, codec_->table(), std::move(blocks), changes_);
  }
};

}  // namespace

const Provider<std::shared_ptr<BankTransactionsRepository>> bankTransactionsRepositoryProvider =
    entityRepositoryProvider<BankTransaction, BankTransactionCodec, BankTransactionsRepository,
                             LocalBankTransactionsRepository, SupabaseBankTransactionsRepository>(
        "bankTransactionsRepositoryProvider", demoRows(&DemoSeed::bankTransactions));

const StreamProvider<QList<BankTransaction>> bankTransactionsStreamProvider(
    [](Ref& ref) -> Stream<QList<BankTransaction>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<BankTransaction>>::value({});
      return ref.watch(bankTransactionsRepositoryProvider)->watch(*companyId);
    },
    {.name = "bankTransactionsStreamProvider", .keepAlive = true});

}  // namespace vt
