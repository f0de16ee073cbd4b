/*
 * Turns what an operation's form hands over into one journal entry. operationEntry takes the lines
 * as given, picks the source and description by the kind of operation, then fixes the identifier,
 * and last the number, which depends on whether the journal already holds that identifier. The
 * journal is only read; storing the returned entry is left to the caller.
 */
#include "features/ledger/domain/operation_entry.h"

#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/domain/operations.h"
#include "platform/utils/id.h"

namespace vt {
namespace {

const QString kDot = QStringLiteral(" · ");

JournalSource sourceOf(AccountingOperation operation) {
  switch (operation) {
    case AccountingOperation::opening:
      return JournalSource::opening;
    case AccountingOperation::compensation:
      return JournalSource::compensation;
    case AccountingOperation::transfer:
      return JournalSource::transfer;
    case AccountingOperation::advanceIn:
    case AccountingOperation::advanceOut:
      // Both directions share one source, so the source alone does not tell an advance received
      // from one given.
      return JournalSource::advance;
    case AccountingOperation::yearClose:
      break;
  }
  // Outside the switch, so that a value outside the enum also gets a result.
  return JournalSource::yearClose;
}

QString descriptionOf(const OperationPosting& posting) {
  switch (posting.operation) {
    case AccountingOperation::opening:
      return posting.title;
    case AccountingOperation::compensation:
    case AccountingOperation::advanceIn:
    case AccountingOperation::advanceOut:
      return posting.title + kDot + posting.partnerName;
    case AccountingOperation::transfer:
      return posting.title + kDot + chartNameOf(posting.fromAccount) + QStringLiteral(" → ") +
             chartNameOf(posting.toAccount);
    case AccountingOperation::yearClose:
      break;
  }
  return posting.title + u' ' + QString::number(posting.year);
}

}  // namespace

QString chartNameOf(const QString& code) {
  const std::optional<Account> account = KosovoChart::byCode(code);
  return account ? account->name : code;
}

JournalEntry operationEntry(const OperationPosting& posting, const QList<JournalEntry>& journal) {
  JournalEntry entry{.companyId = posting.companyId,
                     .date = posting.date,
                     .description = descriptionOf(posting),
                     .lines = posting.lines,
                     .source = sourceOf(posting.operation)};
  switch (posting.operation) {
    case AccountingOperation::opening:
      entry.id = Operations::openingId(posting.companyId, posting.date.year());
      break;
    case AccountingOperation::yearClose:
      entry.id = Operations::yearCloseId(posting.companyId, posting.year);
      // Replaces posting.date, which a year close does not use.
      entry.date = QDate(posting.year, 12, 31);
      break;
    default:
      entry.id = newId();
      break;
  }
  // Provisional: a journal of 12 entries gives 13, unless the loop finds the identifier among them
  // and takes over that entry's number.
  entry.number = static_cast<int>(journal.size()) + 1;
  for (const JournalEntry& earlier : journal) {
    if (earlier.id == entry.id) {
      entry.number = earlier.number;
      break;
    }
  }
  return entry;
}

}  // namespace vt
