/*
 * Builds the journal entries for matched statement lines and for till movements. Both functions
 * only compute and store nothing. Each entry has one debit and one credit of the same positive
 * amount, and the direction of the money decides which account takes which side. The entry id is
 * built from the source's id, so posting the same source again gives the same id.
 */
#include "features/bank/domain/bank_posting.h"

#include <stdexcept>

#include "features/ledger/domain/posted_amount.h"

namespace vt::posting {

JournalEntry forBankLine(const BankTransaction& line, const BankAccount& bankAccount) {
  if (!line.matchedAccount) throw std::invalid_argument("only a statement line matched to an account posts");
  const QString& bank = bankAccount.ledgerAccount;
  const QString& matched = *line.matchedAccount;
  const double amount = postedAmount(line.amount);
  // Line amounts are signed but journal lines take positive figures. 120 debits the bank and
  // credits the matched account with 120; -45.5 debits the matched account and credits the bank
  // with 45.5. Zero takes the first branch.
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

JournalEntry forCashMovement(const CashMovement& movement, const QString& cashAccount, const QString& bankAccount) {
  // Movements are held in cents and entries in whole units: 12550 becomes 125.5. The amount isn't
  // negated for a withdrawal; isIn alone sets the direction.
  const double amount = static_cast<double>(movement.amount) / 100.0;
  QString description =
      movement.isIn() ? QStringLiteral("Depozitë në arkë") : QStringLiteral("Tërheqje nga arka");
  if (!movement.description.isEmpty()) description += QStringLiteral(" · ") + movement.description;
  const QList<JournalLine> lines =
      movement.isIn() ? QList<JournalLine>{debitLine(cashAccount, amount), creditLine(bankAccount, amount)}
                      : QList<JournalLine>{debitLine(bankAccount, amount), creditLine(cashAccount, amount)};
  return JournalEntry{
      .id = QStringLiteral("je-cash-") + movement.id,
      .companyId = movement.companyId,
      .date = movement.date,
      .description = description,
      .lines = lines,
      .source = JournalSource::payment,
      .sourceId = movement.id,
      .number = 0,
  };
}

}  // namespace vt::posting
