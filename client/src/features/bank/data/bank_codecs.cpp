#include "features/bank/data/bank_codecs.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/column_values.h"

namespace vt {

namespace {

// The column's value; a missing column reads as null.
const Json& column(const Json& row, const char* key) {
  static const Json missing;
  auto it = row.find(key);
  return it == row.end() ? missing : *it;
}

void requireObject(const Json& row, const char* table) {
  if (!row.is_object()) {
    throw std::invalid_argument(std::string(table) + ": a row must be an object, got " + row.dump());
  }
}

QString requiredText(const Json& row, const char* table, const char* key) {
  const Json& value = column(row, key);
  if (!value.is_string()) {
    throw std::invalid_argument(std::string(table) + "." + key + ": expected a text, got " + value.dump());
  }
  return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json& row, const char* table, const char* key) {
  const Json& value = column(row, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) {
    throw std::invalid_argument(std::string(table) + "." + key + ": expected a text or null, got " + value.dump());
  }
  return QString::fromStdString(value.get<std::string>());
}

QString text(const Json& row, const char* key, const QString& fallback = {}) {
  const Json& value = column(row, key);
  return value.is_null() ? fallback : textOf(value);
}

bool flag(const Json& row, const char* table, const char* key, bool fallback) {
  const Json& value = column(row, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) {
    throw std::invalid_argument(std::string(table) + "." + key + ": expected a boolean, got " + value.dump());
  }
  return value.get<bool>();
}

QDate requiredDay(const Json& row, const char* table, const char* key) {
  const auto day = dayOf(column(row, key));
  if (!day) throw std::invalid_argument(std::string(table) + "." + key + " is missing");
  return *day;
}

Json textOrNull(const std::optional<QString>& value) { return value ? toJson(*value) : Json(nullptr); }

// Whole cents: the fraction is dropped towards zero. A number no 64-bit
// integer can hold is refused rather than converted.
qint64 wholeCents(const Json& row, const char* table, const char* key) {
  const double value = std::trunc(numOf(column(row, key)));
  if (!(value >= -9.2e18 && value <= 9.2e18)) {
    throw std::invalid_argument(std::string(table) + "." + key + ": out of range: " + column(row, key).dump());
  }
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

BankAccount BankAccountCodec::fromRow(const Json& row) const {
  const char* t = "bank_accounts";
  requireObject(row, t);
  return BankAccount{
      .id = requiredText(row, t, "id"),
      .companyId = requiredText(row, t, "company_id"),
      .name = requiredText(row, t, "name"),
      .bankName = text(row, "bank_name"),
      .iban = text(row, "iban"),
      .isCash = flag(row, t, "is_cash", false),
      .ledgerAccount = text(row, "ledger_account", QStringLiteral("1100")),
      .openingBalance = numOf(column(row, "opening_balance")),
  };
}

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

BankTransaction BankTransactionCodec::fromRow(const Json& row) const {
  const char* t = "bank_transactions";
  requireObject(row, t);
  return BankTransaction{
      .id = requiredText(row, t, "id"),
      .companyId = requiredText(row, t, "company_id"),
      .bankAccountId = requiredText(row, t, "bank_account_id"),
      .date = requiredDay(row, t, "date"),
      .amount = numOf(column(row, "amount")),
      .description = text(row, "description"),
      .counterparty = text(row, "counterparty"),
      .reference = text(row, "reference"),
      .matchedInvoiceId = optionalText(row, t, "matched_invoice_id"),
      .matchedAccount = optionalText(row, t, "matched_account"),
      .journalEntryId = optionalText(row, t, "journal_entry_id"),
  };
}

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

CashMovement CashMovementCodec::fromRow(const Json& row) const {
  const char* t = "cash_movements";
  requireObject(row, t);
  return CashMovement{
      .id = requiredText(row, t, "id"),
      .companyId = requiredText(row, t, "company_id"),
      .date = requiredDay(row, t, "date"),
      .kind = text(row, "kind", QStringLiteral("in")),
      .amount = wholeCents(row, t, "amount"),
      .description = text(row, "description"),
      .cashier = text(row, "cashier"),
      .createdAt = dateOf(column(row, "created_at")),
  };
}

}  // namespace vt
