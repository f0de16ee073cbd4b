#pragma once

#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/bank/domain/cash_movement.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "bank_accounts". A row without "id", "company_id" or "name" as text
// can't be read.
class BankAccountCodec : public EntityCodec<BankAccount> {
 public:
  QString table() const override { return QStringLiteral("bank_accounts"); }
  QString id(const BankAccount& account) const override { return account.id; }
  QString companyId(const BankAccount& account) const override { return account.companyId; }
  Json toRow(const BankAccount& account) const override;
  BankAccount fromRow(const Json& row) const override;
};

// Table "bank_transactions". A row without "id", "company_id" or
// "bank_account_id" as text, or without a readable "date", can't be read.
class BankTransactionCodec : public EntityCodec<BankTransaction> {
 public:
  QString table() const override { return QStringLiteral("bank_transactions"); }
  QString id(const BankTransaction& line) const override { return line.id; }
  QString companyId(const BankTransaction& line) const override { return line.companyId; }
  Json toRow(const BankTransaction& line) const override;
  BankTransaction fromRow(const Json& row) const override;
};

// Table "cash_movements". "created_at" is never written: the hosted table
// fills it on insert.
class CashMovementCodec : public EntityCodec<CashMovement> {
 public:
  QString table() const override { return QStringLiteral("cash_movements"); }
  QString id(const CashMovement& movement) const override { return movement.id; }
  QString companyId(const CashMovement& movement) const override { return movement.companyId; }
  Json toRow(const CashMovement& movement) const override;
  CashMovement fromRow(const Json& row) const override;
};

}  // namespace vt
