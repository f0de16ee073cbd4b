#pragma once

#include <optional>

#include "features/bank/domain/bank_account.h"
#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/payment.h"
#include "features/ledger/domain/account_mapping.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt::posting {

// "je-inv-<invoice>". None for a document that does not post
// (Invoice::posts); the caller then deletes the invoice's entry.
// A purchase whose VAT is not deductible claims no input VAT: each line's VAT
// is debited to the line's own account with its net.
std::optional<JournalEntry> forInvoice(const Invoice& invoice, const AccountMapping& map = AccountMapping::empty());

// "je-pay-<payment>". The money goes through `via`'s ledger account, or
// without one through the cash account for a "cash" payment and the bank
// account otherwise. A negative amount (a refund) swaps the sides.
JournalEntry forPayment(const Invoice& invoice, const Payment& payment,
                        const AccountMapping& map = AccountMapping::empty(),
                        const std::optional<BankAccount>& via = std::nullopt);

}  // namespace vt::posting
