#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

#include "features/ledger/domain/balances.h"
#include "features/reports/domain/corporate_tax_summary.h"
#include "features/reports/domain/period.h"
#include "features/reports/domain/statement_line.h"

namespace vt {

// The built-in statements of one company, read from its Balances (where a
// year's close counts from the day after it). Every amount is a sum of account nets over
// code prefixes, debit-normal (debit minus credit) or credit-normal (the
// negation), rounded to cents after every step. Pure functions: nothing is
// kept between calls. Within one call every range's nets are read once.
class FinancialStatements {
 public:
  // The nets of the codes that start with at least one of `prefixes` (a code
  // matching several counts once), over the entries dated from `from` (open
  // when absent) to `to`, negated when not debit-normal; rounded to cents.
  static double sum(const Balances& balances, const QStringList& prefixes, const QDate& to,
                    std::optional<QDate> from = std::nullopt, bool debitNormal = true);

  // 19 lines: the period and its comparison range.
  static QList<StatementLine> incomeStatement(const Balances& balances, const Period& period);
  // The 19 lines of the period alone, every previous 0: what needs only the
  // current column reads half the nets.
  static QList<StatementLine> incomeOf(const Balances& balances, const Period& period);
  // 30 lines: the position at the period's last day and the day before it.
  static QList<StatementLine> balanceSheet(const Balances& balances, const Period& period);
  // 16 lines by the indirect method.
  static QList<StatementLine> cashFlow(const Balances& balances, const Period& period);
  // 5 lines: opening, contributions, result, dividends, closing.
  static QList<StatementLine> equityStatement(const Balances& balances, const Period& period);

  // The income statement's profit before tax over the period: revenue 70 to
  // 79 less the deductible expenses.
  static double profitBeforeTax(const Balances& balances, const Period& period);
  static CorporateTaxSummary corporateTax(const Balances& balances, int year);

  // The deductible expense prefixes: 50 to 58 and 590 to 598.
  static const QStringList& deductiblePrefixes();

  // The four statements and the tax summary of the period's year, sharing
  // the nets they read (what the reports screen shows at once).
  struct All {
    QList<StatementLine> income;
    QList<StatementLine> balance;
    QList<StatementLine> cashFlow;
    QList<StatementLine> equity;
    CorporateTaxSummary tax;
  };
  static All all(const Balances& balances, const Period& period);
};

}  // namespace vt
