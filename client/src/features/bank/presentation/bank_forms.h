#pragma once

#include <QString>

#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// The dialogs of the bank page. Each writes through the bank controller and
// closes once the write succeeded; a failed write shows its error in the
// dialog and keeps what was typed, so saving again completes the same record.

// A statement line typed in by hand on `account`.
Future<void> openAddLine(QWidget* context, ProviderContainer& container, BankAccount account);
// A new bank account of the company, from the list of Kosovo's banks.
Future<void> openNewAccount(QWidget* context, ProviderContainer& container, QString companyId);
// A deposit into or a withdrawal from the till.
Future<void> openCashMovement(QWidget* context, ProviderContainer& container, QString companyId);
// The open invoices the line may pay (suggested ones marked) and the ledger
// accounts it may be posted against; choosing one matches the line.
Future<void> openMatchSheet(QWidget* context, ProviderContainer& container, BankTransaction line);

}  // namespace vt
