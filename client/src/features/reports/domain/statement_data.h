#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

#include "features/ledger/domain/journal_entry.h"

namespace vt {

// Figures the statements need that no document posts. Stored by name.
enum class StatementDataKind {
  openingStock,
  closingStock,
  capitalPaid,
  dividend,
  loanReceived,
  loanPayment,
  taxPaid,
  otherAsset,
  otherLiability,
};

QString toName(StatementDataKind kind);
std::optional<StatementDataKind> statementDataKindFromName(const QString& name);

// A loan instalment whose interest is below 0 or above the instalment: its
// entry could not balance.
class InvalidInterest : public std::invalid_argument {
 public:
  InvalidInterest() : std::invalid_argument("The interest must lie between 0 and the instalment") {}
};

class StatementData {
 public:
  // One balanced entry of source statement for the record, not stored.
  // `viaBank` picks 1100 over cash 1000 for the kinds that move money;
  // `interest` counts for loanPayment only. Amount and interest are rounded
  // to cents first, so every line holds whole cents. Throws InvalidInterest
  // for a loan payment whose interest is below 0 or above the amount.
  static JournalEntry post(const QString& companyId, const QDate& date, StatementDataKind kind,
                           const QString& description, bool viaBank, double amount, double interest = 0.0);
};

}  // namespace vt
