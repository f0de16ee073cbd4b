/*
 * Works out which assets and months need writing, from the values passed in alone. The drift check
 * and the repost check serve the repair, the month functions serve the posting, and the merge
 * serves the import. Throughout, the schedule FixedAsset calculates is held against what the asset
 * has stored as posted.
 */
#include "features/assets/domain/depreciation_plan.h"

#include <cmath>

#include "platform/utils/money_format.h"
#include "platform/utils/date_format.h"

namespace vt::depreciation {

// Goes to the first day before stepping back, so 31 March gives 1 February and 15 January gives 1
// December of the year before.
QDate lastMonthBefore(const QDate& today) { return startOfMonth(today).addMonths(-1); }

QList<FixedAsset> drifted(const QList<FixedAsset>& assets) {
  QList<FixedAsset> found;
  for (const FixedAsset& asset : assets) {
    // An asset with nothing posted has no month to compare at, so it can't drift.
    if (asset.depreciatedThrough &&
        std::abs(asset.accumulatedThrough(*asset.depreciatedThrough) - asset.accumulated) > 0.005) {
      found.append(asset);
    }
  }
  return found;
}

bool repostsLastMonth(const FixedAsset& asset) {
  if (!asset.depreciatedThrough || asset.base() <= 0) return false;
  // For a base of 1000.00 the limit is 999.989, so a schedule standing at 999.99 or 1000.00
  // passes; the 0.001 absorbs floating-point error.
  return asset.accumulatedThrough(*asset.depreciatedThrough) >= cents(asset.base() - 0.01) - 0.001;
}

bool anyDue(const QList<FixedAsset>& assets, const QDate& through) {
  for (const FixedAsset& asset : assets)
    if (!asset.monthsDue(through).isEmpty()) return true;
  return false;
}

QList<QDate> monthsToForce(const FixedAsset& asset, const QDate& month) {
  const QDate target = startOfMonth(month);
  if (asset.isDisposed || cents(asset.cost - asset.accumulated) <= asset.residualValue + 0.005) return {};
  // The month's last day is compared, so a purchase on 15 May still allows May itself.
  if (!asset.purchaseDate.isValid() || endOfMonth(target) < asset.purchaseDate) return {};
  if (asset.depreciatedThrough && startOfMonth(*asset.depreciatedThrough) >= target) return {};
  QList<QDate> months;
  QDate each = asset.depreciatedThrough ? startOfMonth(*asset.depreciatedThrough).addMonths(1)
                                        : startOfMonth(asset.purchaseDate);
  for (; each.isValid() && each < target; each = each.addMonths(1))
    if (asset.amountFor(each) > 0) months.append(each);
  // Added without asking for its amount. Posted through January and forced for April, the list is
  // February, March and April.
  months.append(target);
  return months;
}

QList<FixedAsset> mergeByName(const QList<FixedAsset>& existing, const QList<FixedAsset>& imported) {
  QList<FixedAsset> written;
  written.reserve(imported.size());
  for (const FixedAsset& incoming : imported) {
    const QString key = incoming.name.trimmed().toLower();
    const FixedAsset* match = nullptr;
    for (const FixedAsset& each : existing) {
      if (each.name.trimmed().toLower() == key) {
        match = &each;
        break;
      }
    }
    if (!match) {
      written.append(incoming);
      continue;
    }
    // Starting from the stored asset keeps its id and posted figures. A new cost can then disagree
    // with the accumulated value, which drifted() picks up.
    FixedAsset merged = *match;
    merged.purchaseDate = incoming.purchaseDate;
    merged.cost = incoming.cost;
    merged.usefulLifeYears = incoming.usefulLifeYears;
    merged.account = incoming.account;
    merged.residualValue = incoming.residualValue;
    written.append(merged);
  }
  return written;
}

}  // namespace vt::depreciation
