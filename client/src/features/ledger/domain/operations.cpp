/*
 * Builds the debit and credit lines of each operation as plain values, rounded to cents and
 * balanced, without storing anything. Opening and year close work out their balancing line from a
 * running sum, while the other builders put one amount on both sides. The identifier helpers
 * belong to the two operations that exist once per company and year.
 */
#include "features/ledger/domain/operations.h"

#include <map>

#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/domain/whole_cents.h"
#include "platform/utils/money_format.h"

namespace vt {

QList<JournalLine> Operations::opening(const QList<std::pair<QString, OpeningAmount>>& balances) {
  QList<JournalLine> lines;
  double difference = 0.0;
  for (const auto& [code, amount] : balances) {
    if (amount.debit == 0 && amount.credit == 0) continue;
    const JournalLine line = inWholeCents({code, amount.debit, amount.credit, QString(), std::nullopt});
    // Summed from the rounded line, not the typed amounts, so the balancing line fits what is
    // stored.
    difference += line.debit - line.credit;
    lines.append(line);
  }
  // Sums of doubles leave tiny remainders, as 0.1 + 0.2 - 0.3 does; rounding turns them into 0,
  // and no balancing line is added.
  difference = cents(difference);
  // Debits of 1000 against credits of 800 leave 200, which is credited here; the reverse leaves
  // -200, which is debited as 200.
  if (difference > 0) lines.append(creditLine(accounts::kRetainedEarnings, difference));
  if (difference < 0) lines.append(debitLine(accounts::kRetainedEarnings, -difference));
  return lines;
}

QList<JournalLine> Operations::compensation(const QString& partnerId, const QString& partnerName, double amount) {
  return inWholeCents({debitLine(accounts::kPayables, amount, partnerName, partnerId),
                       creditLine(accounts::kReceivables, amount, partnerName, partnerId)});
}

QList<JournalLine> Operations::transfer(const QString& fromAccount, const QString& toAccount, double amount) {
  return inWholeCents({debitLine(toAccount, amount), creditLine(fromAccount, amount)});
}

QList<JournalLine> Operations::advanceReceived(const QString& partnerId, const QString& partnerName,
                                               const QString& paidThrough, double amount) {
  // Only the advance line carries the partner's identifier; the money line has just the name.
  return inWholeCents({debitLine(paidThrough, amount, partnerName),
                       creditLine(accounts::kAdvancesReceived, amount, partnerName, partnerId)});
}

QList<JournalLine> Operations::advanceGiven(const QString& partnerId, const QString& partnerName,
                                            const QString& paidThrough, double amount) {
  return inWholeCents({debitLine(accounts::kPrepayments, amount, partnerName, partnerId),
                       creditLine(paidThrough, amount, partnerName)});
}

QList<JournalLine> Operations::yearClose(const QList<JournalEntry>& entries, int year) {
  // Ordered by code text, the order of the closing lines.
  std::map<QString, double> net;
  for (const JournalEntry& entry : entries) {
    // An earlier close has already brought these accounts to zero; counting it would leave nothing
    // to close the second time.
    if (entry.source == JournalSource::yearClose || entry.date.year() != year) continue;
    for (const JournalLine& line : entry.lines) {
      const auto account = KosovoChart::byCode(line.account);
      // A code outside the chart is closed as the statements count it: by
      // its first digit.
      const bool closed = account ? account->accountClass == AccountClass::revenue ||
                                        account->accountClass == AccountClass::expense
                                  : line.account.startsWith(u'5') || line.account.startsWith(u'7');
      if (!closed) continue;
      double& sum = net[line.account];
      // Rounded after each line, so that an account that evens out is exactly 0 for the test
      // below.
      sum = cents(sum + line.debit - line.credit);
    }
  }

  QList<JournalLine> lines;
  double total = 0.0;
  for (const auto& [code, amount] : net) {
    if (amount == 0) continue;
    // Each account gets the side opposite to its net: an expense with net 300 is credited 300, a
    // revenue with net -500 is debited 500.
    lines.append(amount > 0 ? creditLine(code, amount) : debitLine(code, -amount));
    total += amount;
  }
  if (lines.isEmpty()) return lines;
  // The sign turns because revenue nets are negative: 300 and -500 total -200, a profit of 200
  // that is credited; a loss is debited. At 0 the closing lines already balance and no result line
  // follows.
  const double result = cents(-total);
  if (result > 0) lines.append(creditLine(accounts::kYearResult, result));
  if (result < 0) lines.append(debitLine(accounts::kYearResult, -result));
  return lines;
}

QString Operations::openingId(const QString& companyId, int year) {
  return QStringLiteral("opening-") + companyId + u'-' + QString::number(year);
}

QString Operations::yearCloseId(const QString& companyId, int year) {
  return QStringLiteral("close-") + companyId + u'-' + QString::number(year);
}

}  // namespace vt
