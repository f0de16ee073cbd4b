#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vt {

struct BankTransactionChanges;

// One line of a bank statement, typed in or imported.
struct BankTransaction {
  QString id{};
  QString companyId{};
  QString bankAccountId{};
  // Value date.
  QDate date{};
  // Positive: received; negative: paid out.
  double amount = 0;
  QString description{};
  QString counterparty{};
  QString reference{};
  // The invoice this line paid.
  std::optional<QString> matchedInvoiceId{};
  // The ledger account this line was posted against.
  std::optional<QString> matchedAccount{};
  // The entry posted for an account match; set only with matchedAccount.
  std::optional<QString> journalEntryId{};

  // Linked to an invoice or to a ledger account.
  bool isMatched() const { return matchedInvoiceId || matchedAccount; }

  // Only the three links can change.
  BankTransaction copyWith(const BankTransactionChanges& changes) const;

  bool operator==(const BankTransaction&) const = default;
};

// Arguments of BankTransaction::copyWith. A link left out keeps its value, so
// links can't be cleared one at a time; clearMatch empties all three whatever
// else is given.
struct BankTransactionChanges {
  std::optional<QString> journalEntryId{};
  std::optional<QString> matchedAccount{};
  std::optional<QString> matchedInvoiceId{};
  bool clearMatch = false;
};

}  // namespace vt
