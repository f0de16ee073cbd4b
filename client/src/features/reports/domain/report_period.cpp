/*
 * Helpers for choosing a statement's period and judging its figures: a preset becomes a range of
 * days, the balance sheet's two grand totals are compared, and the journal sources are checked for
 * opening figures.
 */
#include "features/reports/domain/report_period.h"

#include <cmath>

#include "platform/utils/money_format.h"

namespace vt {

Period presetPeriod(ReportPreset preset, const QDate& today, const std::optional<Period>& custom) {
  switch (preset) {
    case ReportPreset::month:
      return Period::ofMonth(today.year(), today.month());
    case ReportPreset::quarter:
      return Period::ofQuarter(today.year(), today.month());
    case ReportPreset::lastYear:
      return Period::ofYear(today.year() - 1);
    case ReportPreset::custom:
      if (custom) return *custom;
      // Without a range, leaves the switch for the current year below.
      break;
    case ReportPreset::year:
      break;
  }
  return Period::ofYear(today.year());
}

BalanceCheck balanceCheckOf(const QList<StatementLine>& balanceSheet) {
  const StatementLine* assets = lineOf(balanceSheet, QStringLiteral("bsAssetsTotal"));
  const StatementLine* sources = lineOf(balanceSheet, QStringLiteral("bsEquityLiabTotal"));
  // A missing total counts as 0, so a sheet with neither line passes as balanced.
  const double difference = cents((assets ? assets->current : 0.0) - (sources ? sources->current : 0.0));
  return {difference, std::abs(difference) < 0.005};
}

bool hasOpeningData(const Balances& balances) {
  return balances.holds(JournalSource::statement) || balances.holds(JournalSource::opening);
}

}  // namespace vt
