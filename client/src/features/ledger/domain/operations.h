#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/ledger/domain/journal_entry.h"
#include "features/ledger/domain/journal_line.h"

namespace vt {

// What one account opens with.
struct OpeningAmount {
  double debit = 0.0;
  double credit = 0.0;

  bool operator==(const OpeningAmount&) const = default;
};

// Builders of the lines of the accounting operations that have no document
// behind them. Every amount is rounded to cents before it enters a line;
// nothing is validated (zero or negative amounts, equal accounts pass). The
// accounts are fixed chart codes, not the company's mapping.
struct Operations {
  // One line per account with a non-zero side, in the given order, then the
  // difference on 3100 (retained earnings), so the lines always balance. All
  // zero gives no lines.
  static QList<JournalLine> opening(const QList<std::pair<QString, OpeningAmount>>& balances);
  // What the partner owes (1200) set off against what the company owes him
  // (2000).
  static QList<JournalLine> compensation(const QString& partnerId, const QString& partnerName, double amount);
  // Money moved from one account (till or bank) to the other.
  static QList<JournalLine> transfer(const QString& fromAccount, const QString& toAccount, double amount);
  // An advance from a buyer, received through `paidThrough`, owed on 2050.
  static QList<JournalLine> advanceReceived(const QString& partnerId, const QString& partnerName,
                                            const QString& paidThrough, double amount);
  // An advance to a supplier, paid through `paidThrough`, held on 1500.
  static QList<JournalLine> advanceGiven(const QString& partnerId, const QString& partnerName,
                                         const QString& paidThrough, double amount);
  // Closes the year's revenue and expense accounts into 3200 (the year's
  // result): those of the chart, and codes outside it that start with 5 or
  // 7, which the statements count as expense and revenue. Every entry but earlier closes counts, so closing
  // again gives the whole close again.
  static QList<JournalLine> yearClose(const QList<JournalEntry>& entries, int year);

  // Fixed identifiers, so posting again replaces the entry.
  static QString openingId(const QString& companyId, int year);
  static QString yearCloseId(const QString& companyId, int year);
};

}  // namespace vt
