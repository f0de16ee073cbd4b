#include "features/bank/domain/statement_matching.h"

#include <cmath>

#include "features/ledger/domain/kosovo_chart.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

QString amountKey(bool moneyIn, double amount) {
  return (moneyIn ? QStringLiteral("i") : QStringLiteral("o")) + QString::number(std::llround(std::abs(amount) * 100.0));
}

bool isMoneyIn(const BankTransaction& line) { return line.amount >= 0; }

// Whether the money that settles it comes in: what a customer owes on a
// sale, or a supplier gives back on a purchase's credit; money given back on
// a sale's credit note or paid to a supplier goes out.
bool settledByMoneyIn(const Invoice& invoice) {
  return (invoice.kind == InvoiceKind::sale) == (invoice.outstanding() > 0);
}

}  // namespace

MatchCandidates::MatchCandidates(const QList<Invoice>& invoices) {
  for (const Invoice& invoice : invoices) {
    // A payment is recorded only on a document the ledger posts.
    if (!invoice.posts() || !isOpen(invoice.derivedStatus()) || std::abs(invoice.outstanding()) < 0.005) continue;
    const int at = static_cast<int>(open_.size());
    const bool moneyIn = settledByMoneyIn(invoice);
    open_.append(invoice);
    (moneyIn ? in_ : out_).append(at);
    byAmount_[amountKey(moneyIn, invoice.outstanding())].append(at);
  }
}

QList<Invoice> MatchCandidates::forLine(const BankTransaction& line) const {
  QList<Invoice> kept;
  for (int at : isMoneyIn(line) ? in_ : out_) kept.append(open_.at(at));
  return kept;
}

QList<Invoice> MatchCandidates::suggested(const BankTransaction& line) const {
  QList<Invoice> found;
  for (int at : byAmount_.value(amountKey(isMoneyIn(line), line.amount))) found.append(open_.at(at));
  return found;
}

double paymentOf(const BankTransaction& line, const Invoice& invoice) {
  return cents(invoice.kind == InvoiceKind::sale ? line.amount : -line.amount);
}

std::vector<Account> matchableAccounts() {
  std::vector<Account> kept;
  bool hasPayables = false;
  for (const Account& account : KosovoChart::postingAccounts()) {
    if (account.accountClass == AccountClass::asset) continue;
    hasPayables = hasPayables || account.code == QLatin1String("2400");
    kept.push_back(account);
  }
  if (!hasPayables) {
    if (const std::optional<Account> payables = KosovoChart::byCode(QStringLiteral("2400"))) kept.push_back(*payables);
  }
  return kept;
}

}  // namespace vt
