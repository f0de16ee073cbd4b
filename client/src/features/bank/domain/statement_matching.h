#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

#include "features/bank/domain/bank_transaction.h"
#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/account.h"

namespace vt {

// The invoices a statement line can be matched to, indexed once by kind and
// outstanding cents, so that suggesting for every line of a long statement
// looks each line up instead of scanning the invoices.
class MatchCandidates {
 public:
  // Keeps the open invoices (issued or partly paid) that post
  // (Invoice::posts) with money outstanding.
  explicit MatchCandidates(const QList<Invoice>& invoices);

  // What a line may pay: sales for money received (zero or more), every
  // other kind for money paid out; in the order given.
  QList<Invoice> forLine(const BankTransaction& line) const;
  // Those of them whose outstanding amount is the line's amount to the cent.
  QList<Invoice> suggested(const BankTransaction& line) const;

  const QList<Invoice>& open() const { return open_; }

 private:
  QList<Invoice> open_;
  QList<int> sales_;
  QList<int> others_;
  // (sale?, outstanding cents) -> indexes into open_.
  QHash<QString, QList<int>> byAmount_;
};

// The ledger accounts a statement line can be posted against: the chart's
// posting accounts outside the asset class, with "2400" in any case.
std::vector<Account> matchableAccounts();

}  // namespace vt
