#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/ledger/domain/journal_entry.h"

namespace vt {

// The postings without a document, in the order the operations page offers
// them.
enum class AccountingOperation { opening, compensation, transfer, advanceIn, advanceOut, yearClose };

// What an operation's form hands over when it posts.
struct OperationPosting {
  AccountingOperation operation = AccountingOperation::opening;
  QString companyId{};
  // The operation's title in the language of the moment; it heads the
  // entry's description.
  QString title{};
  // The booking day of every operation but the year close. An opening is
  // the opening of this day's year.
  QDate date{};
  // The year a year close closes; it books on 31 December of that year.
  int year = 0;
  // The partner of an offset or an advance, as the description names him.
  QString partnerName{};
  // The accounts of a transfer.
  QString fromAccount{};
  QString toAccount{};
  // The builder's lines (Operations).
  QList<JournalLine> lines{};
};

// The journal entry of an operation, for `journal`, the company's entries.
// The opening of a year and the close of a year carry fixed identifiers, so
// posting them again replaces the earlier entry and keeps its number; every
// other operation is a new entry numbered after the journal's count.
JournalEntry operationEntry(const OperationPosting& posting, const QList<JournalEntry>& journal);

// The account's name in the built-in chart, or the code itself when the
// chart has no such account.
QString chartNameOf(const QString& code);

}  // namespace vt
