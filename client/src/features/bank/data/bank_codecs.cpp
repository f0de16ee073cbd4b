/*
 * Translates bank accounts, statement lines and till movements to and from the JSON rows of their
 * tables. In each codec toRow and fromRow must agree on column names, because a column renamed on
 * one side alone would no longer round-trip. Reading goes through a RowReader built with the table
 * name; required columns, fallbacks and optional columns are told apart there by the reader method
 * used. Till amounts are the one kind of figure held as whole cents, so they pass through
 * wholeCents.
 */
#include "features/bank/data/bank_codecs.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "features/ledger/domain/account_codes.h"
#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {









// Whole cents: the fraction is dropped towards zero. A number no 64-bit
// integer can hold is refused rather than converted.
qint64 wholeCents(const RowReader& read, const char* key) {
  // Truncation works alike on both signs: 1250.9 becomes 1250 and -1250.9 becomes -1250.
  const double value = std::trunc(read.number(key));
  // The test is written as a negated range so that NaN, which fails both comparisons, is refused
  // too. The bound of 9.2e18 lies just under the qint64 maximum of about 9.22e18; the cast below
  // is only defined inside that range, so refuse must not return.
  if (!(value >= -9.2e18 && value <= 9.2e18)) read.refuse(key, "out of range: " + read.column(key).dump());
  return static_cast<qint64>(value);
}

}  // namespace

Json BankAccountCodec::toRow(const BankAccount& account) const {
  return Json{
      {"id", toJson(account.id)},
      {"company_id", toJson(account.companyId)},
      {"name", toJson(account.name)},
      {"bank_name", toJson(account.bankName)},
      {"iban", toJson(account.iban)},
      {"is_cash", account.isCash},
      {"ledger_account", toJson(account.ledgerAccount)},
      {"opening_balance", account.openingBalance},
  };
}

// The bank name and IBAN may be missing, as they are for a till, and a missing is_cash reads as
// false. The ledger account falls back to accounts::kBank, the same default a newly made
// BankAccount has.
BankAccount BankAccountCodec::fromRow(const Json& row) const {
  const RowReader read(row, "bank_accounts");
  return BankAccount{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .name = read.requiredText("name"),
      .bankName = read.textOr("bank_name"),
      .iban = read.textOr("iban"),
      .isCash = read.flag("is_cash", false),
      .ledgerAccount = read.textOr("ledger_account", accounts::kBank),
      .openingBalance = read.number("opening_balance"),
  };
}

// The three match links are written even when empty, as nulls, so that an upsert after copyWith
// with clearMatch overwrites the links stored before instead of leaving them in place.
Json BankTransactionCodec::toRow(const BankTransaction& line) const {
  return Json{
      {"id", toJson(line.id)},
      {"company_id", toJson(line.companyId)},
      {"bank_account_id", toJson(line.bankAccountId)},
      {"date", isoOf(line.date)},
      {"amount", line.amount},
      {"description", toJson(line.description)},
      {"counterparty", toJson(line.counterparty)},
      {"reference", toJson(line.reference)},
      {"matched_invoice_id", textOrNull(line.matchedInvoiceId)},
      {"matched_account", textOrNull(line.matchedAccount)},
      {"journal_entry_id", textOrNull(line.journalEntryId)},
  };
}

// The links are read as optionals rather than with a text fallback, because isMatched tests
// whether a link is present and an empty string would count as a match.
BankTransaction BankTransactionCodec::fromRow(const Json& row) const {
  const RowReader read(row, "bank_transactions");
  return BankTransaction{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .bankAccountId = read.requiredText("bank_account_id"),
      .date = storedRequiredDay(read, "date"),
      .amount = read.number("amount"),
      .description = read.textOr("description"),
      .counterparty = read.textOr("counterparty"),
      .reference = read.textOr("reference"),
      .matchedInvoiceId = read.optionalText("matched_invoice_id"),
      .matchedAccount = read.optionalText("matched_account"),
      .journalEntryId = read.optionalText("journal_entry_id"),
  };
}

// The amount goes out as the integer number of cents it is held in, with no conversion to a
// decimal figure.
Json CashMovementCodec::toRow(const CashMovement& movement) const {
  return Json{
      {"id", toJson(movement.id)},
      {"company_id", toJson(movement.companyId)},
      {"date", isoOf(movement.date)},
      {"kind", toJson(movement.kind)},
      {"amount", movement.amount},
      {"description", toJson(movement.description)},
      {"cashier", toJson(movement.cashier)},
  };
}

// A row without a kind reads as "in". The creation time is read although toRow leaves it out; the
// cash book uses it to order the movements of one day.
CashMovement CashMovementCodec::fromRow(const Json& row) const {
  const RowReader read(row, "cash_movements");
  return CashMovement{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .date = storedRequiredDay(read, "date"),
      .kind = read.textOr("kind", QStringLiteral("in")),
      .amount = wholeCents(read, "amount"),
      .description = read.textOr("description"),
      .cashier = read.textOr("cashier"),
      .createdAt = storedTime(read, "created_at"),
  };
}

}  // namespace vt
