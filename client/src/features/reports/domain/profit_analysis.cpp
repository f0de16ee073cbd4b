/*
 * Ranks companies by a year's revenue. Each company that passes the name filter has its income
 * statement computed, and the figures are picked from it by line key.
 */
#include "features/reports/domain/profit_analysis.h"

#include <algorithm>

#include "features/reports/domain/financial_statements.h"

namespace vt {

QList<AnalysisRow> profitAnalysis(const QList<Company>& companies, const QHash<QString, Balances>& balances, int year,
                                  const QString& search) {
  const QString needle = search.trimmed().toLower();
  const Period period = Period::ofYear(year);
  // Stands in for a company missing from `balances`, so it takes the same path as the others.
  static const Balances none;
  QList<AnalysisRow> rows;
  for (const Company& company : companies) {
    if (!needle.isEmpty() && !company.name.toLower().contains(needle)) continue;
    const auto found = balances.constFind(company.id);
    const QList<StatementLine> lines =
        FinancialStatements::incomeOf(found == balances.constEnd() ? none : *found, period);
    // A key absent from the statement reads as 0.
    const auto amount = [&lines](const char* key) {
      const StatementLine* line = lineOf(lines, QLatin1String(key));
      return line ? line->current : 0.0;
    };
    const double revenue = amount("isRevenueTotal");
    // Tests these two figures alone: a year with only finance costs is dropped too.
    if (revenue == 0 && amount("isOpexTotal") == 0) continue;
    rows.append({company.id, company.name, revenue, amount("isGrossProfit"), amount("isProfitForPeriod")});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const AnalysisRow& a, const AnalysisRow& b) { return a.revenue > b.revenue; });
  return rows;
}

}  // namespace vt
