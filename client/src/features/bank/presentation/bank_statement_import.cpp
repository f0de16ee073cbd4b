/*
 * Reads an imported table into statement lines on a worker thread, then hands them to the bank
 * controller to import. Problems and the refusal are copied to the shared outcome before anything
 * is thrown, so the caller can still read them after a failure.
 */
#include "features/bank/bank_statement_import.h"

#include <stdexcept>

#include "features/bank/domain/statement_reader.h"
#include "platform/async/worker_thread.h"

namespace vt {

Future<void> importBankStatement(ProviderContainer& container, ImportedTable table, QString bankAccountId,
                                 QString companyId, std::shared_ptr<StatementOutcome> outcome) {
  Future<StatementRead> reading = runOnWorkerThread<StatementRead>(
      [table = std::move(table), companyId, bankAccountId] { return StatementReader::read(table, companyId, bankAccountId); });
  StatementRead read = co_await reading;
  outcome->problems = read.problems;
  outcome->refusal = read.refusal;
  if (read.refusal != StatementRead::Refusal::none)
    throw std::runtime_error("the statement's headers name no amount or no date column");
  // Held in a local across the await, so the controller keeps a listener until its errorText has
  // been read.
  auto holding = container.listen(bankControllerProvider, {});
  Future<bool> importing = container.notifier(bankControllerProvider).importLines(std::move(read.lines), companyId, outcome);
  if (!co_await importing) throw std::runtime_error(container.read(bankControllerProvider).errorText().toStdString());
}

}  // namespace vt
