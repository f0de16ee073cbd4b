#pragma once

#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt::posting {

// "je-bank-<line>": a statement line against the account it was matched
// to. Throws std::invalid_argument when the line has no matched account.
JournalEntry forBankLine(const BankTransaction& line, const BankAccount& bankAccount);

}  // namespace vt::posting
