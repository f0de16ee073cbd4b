#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "features/ledger/domain/account.h"
#include "features/ledger/domain/account_amounts.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt {

// Account balances of one company's journal. A period is an inclusive range
// of days. A year-close entry counts only in a period without a first day
// (a position) that goes on past its day: the closed year's own figures keep
// its revenue and expense, later positions have them in 3200, and what
// happened within a period with a first day never holds a close. Sums are
// rounded to cents after every line, in the order of the entries and their
// lines.
//
// The entries are indexed once when the value is built (per account, by day,
// with running sums in whole cents), so queries do not walk the journal.
// Copies share the index.
class Balances {
 public:
  Balances();
  // Keeps the entries in the given order.
  explicit Balances(QList<JournalEntry> entries);

  const QList<JournalEntry>& entries() const;
  // Whether any entry kept comes from `source`; noted while indexing, so
  // answering walks nothing.
  bool holds(JournalSource source) const;

  // Debit minus credit per account code over the entries dated within the
  // bounds (an absent bound is open). Codes appear in the order in which they
  // first occur there (entry order, then line order); a code whose lines sum
  // to 0 stays with 0. Codes outside the chart are held like any other.
  AccountAmounts net(std::optional<QDate> from = std::nullopt, std::optional<QDate> to = std::nullopt) const;
  // The items of net(from, to) in the same order, without the lookup index
  // net() builds: for a caller that only walks them.
  std::vector<AccountAmounts::Item> netItems(std::optional<QDate> from = std::nullopt,
                                             std::optional<QDate> to = std::nullopt) const;
  // The all-time balance of one account in its natural sign: debit minus
  // credit for asset and expense accounts and for codes outside the chart,
  // credit minus debit for the others. 0 for a code that never occurs.
  double balance(const QString& code) const;
  // The debits of one account's lines dated within the bounds, added in
  // journal order (entry order, then line order) and rounded to cents once
  // at the end; 0 for a code that never occurs. Reads only that account's
  // lines.
  double debits(const QString& code, std::optional<QDate> from = std::nullopt,
                std::optional<QDate> to = std::nullopt) const;
  // The natural-sign total of one class over the period, rounded to cents.
  // Only codes of the chart count (headers included).
  double classTotal(AccountClass accountClass, std::optional<QDate> from = std::nullopt,
                    std::optional<QDate> to = std::nullopt) const;

 private:
  struct Index;
  struct Sum {
    int account;
    double amount;
  };
  std::vector<Sum> sums(std::optional<QDate> from, std::optional<QDate> to) const;

  std::shared_ptr<const Index> index_;
};

}  // namespace vt
