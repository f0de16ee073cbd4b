#pragma once

#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/bank/domain/cash_movement.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt::posting {

// "je-bank-<line>": a statement line against the account it was matched
// to. Throws std::invalid_argument when the line has no matched account.
JournalEntry forBankLine(const BankTransaction& line, const BankAccount& bankAccount);

// "je-cash-<movement>": cash taken from the bank into the till (a deposit)
// or from the till to the bank, between the given cash and bank accounts.
JournalEntry forCashMovement(const CashMovement& movement, const QString& cashAccount, const QString& bankAccount);

}  // namespace vt::posting
