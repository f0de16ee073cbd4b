#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/payment.h"
#include "features/ledger/domain/account_mapping.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/payroll/domain/payslip.h"
#include "features/rent/domain/rent.h"

namespace vt {

// Turns the records of other features into journal entries. Every rule is
// pure: it reads its arguments and writes nothing. Each entry carries a fixed
// identifier built from its record, number 0 and the record's company, so
// writing it with an upsert replaces what the record posted before.
//
// The invoice, payment and payroll rules ask `map` for their accounts; the
// others post to fixed chart codes and to the accounts their records carry.
struct Posting {
  // "je-inv-<invoice>". None for drafts, cancelled documents and document
  // types that do not post; the caller then deletes the invoice's entry.
  static std::optional<JournalEntry> forInvoice(const Invoice& invoice,
                                                const AccountMapping& map = AccountMapping::empty());

  // "je-pay-<payment>". The money goes through `via`'s ledger account, or
  // without one through the cash account for a "cash" payment and the bank
  // account otherwise. A negative amount (a refund) swaps the sides.
  static JournalEntry forPayment(const Invoice& invoice, const Payment& payment,
                                 const AccountMapping& map = AccountMapping::empty(),
                                 const std::optional<BankAccount>& via = std::nullopt);

  // "je-pay-<year>-<month>-<company>", dated the month's last day; year and
  // month are the first payslip's. Posting a month again replaces its entry
  // with one built from exactly these payslips. Throws std::invalid_argument
  // for an empty list.
  static JournalEntry forPayroll(const QList<Payslip>& payslips, const QString& companyId,
                                 const AccountMapping& map = AccountMapping::empty());

  // "je-dep-<asset>-<year>-<month>": the month's scheduled depreciation of
  // the asset (`month` is any day in it), dated the month's last day.
  static JournalEntry forDepreciation(const FixedAsset& asset, const QDate& month);

  // "je-disp-<asset>": the asset taken off the books on the day of sale. The
  // sale price is posted by the sale invoice, not here.
  static JournalEntry forDisposal(const FixedAsset& asset, const QDate& date);

  // "je-rent-<contract>-<year>-<month>": one month's rent (`month` is any day
  // in it), dated the month's last day, with 9 % withheld when the contract
  // says so.
  static JournalEntry forRent(const RentContract& contract, const QDate& month);

  // "je-bank-<line>": a statement line against the account it was matched
  // to. Throws std::invalid_argument when the line has no matched account.
  static JournalEntry forBankLine(const BankTransaction& line, const BankAccount& bankAccount);
};

}  // namespace vt
