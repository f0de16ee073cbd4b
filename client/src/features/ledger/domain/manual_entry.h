#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

#include "features/ledger/domain/account.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt {

// One row of a manual entry as typed: an account text and two amount texts.
struct ManualEntryRow {
  QString account{};
  QString debit{};
  QString credit{};

  bool operator==(const ManualEntryRow&) const = default;
};

// A manual journal entry while it is being typed. Amounts are read as a user
// writes them and rounded to cents, so the totals are those of the entry that
// would be posted.
struct ManualEntryDraft {
  QString description{};
  QDate date{};
  QList<ManualEntryRow> rows{};

  // Over every row, whatever its account; an unreadable text counts 0.
  double debitTotal() const;
  double creditTotal() const;
  // The totals differ by at most half a cent.
  bool isBalanced() const;
  // Balanced and with something on the debit side.
  bool canSave() const;
  // The rows that carry an amount but no account: such a row would be left
  // out of the entry, so the entry would not be what the totals show.
  QList<int> rowsWithoutAccount() const;

  // The entry of company `companyId`: one line per row with an account (its
  // text up to the first blank), amounts in whole cents, description trimmed,
  // source manual.
  JournalEntry toEntry(const QString& id, const QString& companyId, int number) const;
};

// The account code a typed account text names: the text up to its first
// blank, so that a chosen suggestion ("1000 Arka") gives its code.
QString accountCodeOf(const QString& text);

// The posting accounts offered for a typed text: those whose code starts
// with it or whose name contains it (ignoring case), in chart order; all of
// them for an empty text.
std::vector<Account> accountSuggestions(const QString& typed);

}  // namespace vt
