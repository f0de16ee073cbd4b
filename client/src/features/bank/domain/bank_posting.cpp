#include "features/bank/domain/bank_posting.h"

#include <stdexcept>

#include "features/ledger/domain/posted_amount.h"

namespace vt::posting {

JournalEntry forBankLine(const BankTransaction& line, const BankAccount& bankAccount) {
  if (!line.matchedAccount) throw std::invalid_argument("only a statement line matched to an account posts");
  const QString& bank = bankAccount.ledgerAccount;
  const QString& matched = *line.matchedAccount;
  const double amount = postedAmount(line.amount);
  const QList<JournalLine> lines = amount >= 0
                                       ? QList<JournalLine>{debitLine(bank, amount), creditLine(matched, amount)}
                                       : QList<JournalLine>{debitLine(matched, -amount), creditLine(bank, -amount)};
  return JournalEntry{
      .id = QStringLiteral("je-bank-") + line.id,
      .companyId = line.companyId,
      .date = line.date,
      .description = line.description.isEmpty() ? line.counterparty : line.description,
      .lines = lines,
      .source = JournalSource::payment,
      .sourceId = line.id,
      .number = 0,
  };
}

}  // namespace vt::posting
