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
  // Keeps the open documents (issued or partly paid by their payments)
  // that post (Invoice::posts) with money outstanding either way.
  explicit MatchCandidates(const QList<Invoice>& invoices);

  // What a line may settle, in the order given: for money received (zero or
  // more) the sales owed and purchases credited, for money paid out the
  // purchases owed and the sales' credit notes and returns whose money
  // goes back.
  QList<Invoice> forLine(const BankTransaction& line) const;
  // Those of them whose outstanding amount is the line's amount, either
  // sign, to the cent.
  QList<Invoice> suggested(const BankTransaction& line) const;

  const QList<Invoice>& open() const { return open_; }

 private:
  QList<Invoice> open_;
  QList<int> in_;
  QList<int> out_;
  // (money in?, outstanding cents) -> indexes into open_.
  QHash<QString, QList<int>> byAmount_;
};

// The payment a line records on a document it settles: a sale's in the
// line's sign, a purchase's in the other, so money given back on a credit
// note is a negative payment.
double paymentOf(const BankTransaction& line, const Invoice& invoice);

// The ledger accounts a statement line can be posted against: the chart's
// posting accounts outside the asset class, with "2400" in any case.
std::vector<Account> matchableAccounts();

}  // namespace vt
