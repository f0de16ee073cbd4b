#include "features/bank/domain/statement_matching.h"

#include <cmath>

#include "features/ledger/domain/kosovo_chart.h"

namespace vt {

namespace {

QString amountKey(bool sale, double amount) {
  return (sale ? QStringLiteral("s") : QStringLiteral("o")) + QString::number(std::llround(std::abs(amount) * 100.0));
}

bool forSales(const BankTransaction& line) { return line.amount >= 0; }

}  // namespace

MatchCandidates::MatchCandidates(const QList<Invoice>& invoices) {
  for (const Invoice& invoice : invoices) {
    // A payment is recorded only on a document the ledger posts.
    if (!isOpen(invoice.status) || !invoice.posts()) continue;
    const double outstanding = invoice.outstanding();
    if (outstanding <= 0) continue;
    const int at = static_cast<int>(open_.size());
    const bool sale = invoice.kind == InvoiceKind::sale;
    open_.append(invoice);
    (sale ? sales_ : others_).append(at);
    byAmount_[amountKey(sale, outstanding)].append(at);
  }
}

QList<Invoice> MatchCandidates::forLine(const BankTransaction& line) const {
  QList<Invoice> kept;
  for (int at : forSales(line) ? sales_ : others_) kept.append(open_.at(at));
  return kept;
}

QList<Invoice> MatchCandidates::suggested(const BankTransaction& line) const {
  QList<Invoice> found;
  for (int at : byAmount_.value(amountKey(forSales(line), line.amount))) found.append(open_.at(at));
  return found;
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
