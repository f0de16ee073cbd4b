#pragma once

#include <QDate>
#include <QList>

#include "features/assets/domain/fixed_asset.h"

namespace vt {

// What the register's commands compute before they write: pure, no clock.
namespace depreciation {

// The first day of the month before the month of `today`.
QDate lastMonthBefore(const QDate& today);

// Assets whose stored accumulated value is more than half a cent off the
// schedule at their last posted month; disposed assets too.
QList<FixedAsset> drifted(const QList<FixedAsset>& assets);

// Whether the repair of a drifted asset posts its last posted month again,
// with the schedule's amount: when that month closes the schedule (the base
// is reached there, or a cent short of it before the life's last month).
// Postings made while the remainder went to the month after the life left
// such a month a remainder short; the months before it kept their amounts.
bool repostsLastMonth(const FixedAsset& asset);

// Whether any asset has a month due through the month of `through`.
bool anyDue(const QList<FixedAsset>& assets, const QDate& through);

// The months a forced posting of `month` writes for the asset, ascending:
// none when the asset is disposed, fully depreciated, bought after the month
// (or has no purchase day) or already posted through it; otherwise every
// unposted month up to it that carries an amount, and the month itself in
// any case, so that no month is skipped while the accumulated value counts
// it.
QList<QDate> monthsToForce(const FixedAsset& asset, const QDate& month);

// The assets an import writes: an imported asset whose trimmed, lower-cased
// name equals that of an asset of `existing` updates the first such asset's
// purchase date, cost, useful life, account and residual value and keeps
// everything else of it; any other imported asset is written as it is.
QList<FixedAsset> mergeByName(const QList<FixedAsset>& existing, const QList<FixedAsset>& imported);

}  // namespace depreciation

}  // namespace vt
