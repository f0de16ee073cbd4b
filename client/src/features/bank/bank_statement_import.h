#pragma once

#include <QString>
#include <memory>

#include "features/bank/presentation/bank_controller.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/tables/imported_table.h"

namespace vt {

// Reads a statement's table (StatementReader, on a worker thread) and stores
// its lines on the account through the bank's controller (only the lines the
// account does not hold yet). `outcome` receives the counts, the rows left
// out and why a whole file was refused. Fails with the controller's error
// text when it refuses, a refused file included. For other features'
// imports.
Future<void> importBankStatement(ProviderContainer& container, ImportedTable table, QString bankAccountId,
                                 QString companyId, std::shared_ptr<StatementOutcome> outcome);

}  // namespace vt
