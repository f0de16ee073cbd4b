/*
 * Copies a statement line with its match links replaced or emptied, leaving the original
 * untouched.
 */
#include "features/bank/domain/bank_transaction.h"

namespace vt {

BankTransaction BankTransaction::copyWith(const BankTransactionChanges& changes) const {
  BankTransaction copy = *this;
  // Returns early so that links given together with clearMatch are ignored.
  if (changes.clearMatch) {
    copy.matchedInvoiceId.reset();
    copy.matchedAccount.reset();
    copy.journalEntryId.reset();
    return copy;
  }
  if (changes.journalEntryId) copy.journalEntryId = changes.journalEntryId;
  if (changes.matchedAccount) copy.matchedAccount = changes.matchedAccount;
  if (changes.matchedInvoiceId) copy.matchedInvoiceId = changes.matchedInvoiceId;
  return copy;
}

}  // namespace vt
