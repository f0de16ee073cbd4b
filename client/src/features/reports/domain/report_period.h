#pragma once

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

#include "features/ledger/domain/balances.h"
#include "features/reports/domain/period.h"
#include "features/reports/domain/statement_line.h"

namespace vt {

// The periods the statements page offers, in the order of its chips.
enum class ReportPreset { month, quarter, year, lastYear, custom };

// Where the statements and cards pages read today's date when a preset is
// applied: the system's clock, or one a test moves.
using TodayClock = std::function<QDate()>;

// The period of `preset` on `today`; `custom` without a range picked is the
// current year.
Period presetPeriod(ReportPreset preset, const QDate& today, const std::optional<Period>& custom = std::nullopt);

// The check that a statement of financial position balances: assets less
// equity and liabilities of the current column, in cents; balanced below
// half a cent.
struct BalanceCheck {
  double difference = 0.0;
  bool ok = true;
};
BalanceCheck balanceCheckOf(const QList<StatementLine>& balanceSheet);

// Whether the books hold an entry of the statement data or an opening entry:
// without one the statements miss their opening figures.
bool hasOpeningData(const Balances& balances);

}  // namespace vt
