/*
 * Calculates an asset's straight-line schedule and reads its posted state. accumulatedThrough is
 * the centre: amountFor is the difference of two of its totals, and monthsDue walks the months
 * asking amountFor. Book value and the fully depreciated test use the stored accumulated figure
 * instead, so schedule and postings can disagree until a repair.
 */
#include "features/assets/domain/fixed_asset.h"

#include <algorithm>

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

template <class T>
T pick(const std::optional<T>& change, const T& current) {
  return change ? *change : current;
}

// Taken for fields that are optional themselves, where the first template can't deduce one T from
// both arguments.
template <class T>
std::optional<T> pick(const std::optional<T>& change, const std::optional<T>& current) {
  return change ? change : current;
}

}  // namespace

FixedAsset FixedAsset::copyWith(const FixedAssetChanges& changes) const {
  FixedAsset copy = *this;
  copy.account = pick(changes.account, account);
  copy.accumulated = pick(changes.accumulated, accumulated);
  copy.cost = pick(changes.cost, cost);
  copy.depreciatedThrough = pick(changes.depreciatedThrough, depreciatedThrough);
  copy.isDisposed = pick(changes.isDisposed, isDisposed);
  copy.odometer = pick(changes.odometer, odometer);
  copy.purchaseDate = pick(changes.purchaseDate, purchaseDate);
  copy.residualValue = pick(changes.residualValue, residualValue);
  copy.serviceNote = pick(changes.serviceNote, serviceNote);
  copy.serviceUntil = pick(changes.serviceUntil, serviceUntil);
  copy.soldOn = pick(changes.soldOn, soldOn);
  copy.soldPrice = pick(changes.soldPrice, soldPrice);
  copy.soldTo = pick(changes.soldTo, soldTo);
  copy.usefulLifeYears = pick(changes.usefulLifeYears, usefulLifeYears);
  // Has to follow the picks above, or a serviceUntil given in the same changes would be put back.
  if (changes.clearService) {
    copy.serviceUntil.reset();
    copy.serviceNote.clear();
  }
  return copy;
}

int FixedAsset::monthNumber(const QDate& month) const {
  // Bought in November 2023, February 2024 is 12 + 2 - 11 + 1 = month 4.
  return (month.year() - purchaseDate.year()) * 12 + month.month() - purchaseDate.month() + 1;
}

double FixedAsset::base() const { return cents(cost - residualValue); }

double FixedAsset::monthly() const {
  if (usefulLifeYears <= 0) return 0;
  // A base of 1000.00 over 3 years is 27.777... a month, rounded to 27.78.
  return cents((cost - residualValue) / (usefulLifeYears * 12.0));
}

// Twelve rounded shares, so 27.78 gives 333.36 and not a third of 1000.00.
double FixedAsset::yearly() const { return cents(monthly() * 12); }

double FixedAsset::bookValue() const { return cents(cost - accumulated); }

bool FixedAsset::isFullyDepreciated() const { return bookValue() <= residualValue + 0.005; }

QString FixedAsset::title() const {
  return plate.isEmpty() ? name : name + QStringLiteral(" · ") + plate;
}

double FixedAsset::accumulatedThrough(const QDate& month) const {
  const int n = monthNumber(month);
  const int life = usefulLifeYears * 12;
  const double total = base();
  if (n <= 0 || life <= 0 || total <= 0) return 0;
  // The life's last month takes what the rounded monthly share leaves, so
  // the base is reached in exactly the life's months; a share rounded up
  // stops a cent short of it until then.
  if (n >= life) return total;
  // With a base of 10.00 over 5 years the share is 0.17. Month 58 stands at 9.86, month 59 would
  // reach 10.03 and is held at 9.99, and month 60 takes the last cent.
  return std::min(cents(monthly() * n), cents(total - 0.01));
}

double FixedAsset::amountFor(const QDate& month) const {
  // Subtracting totals makes the months add up to the base whatever the rounding. For 1000.00 over
  // 3 years, month 36 is 1000.00 - 972.30 = 27.70.
  return cents(accumulatedThrough(month) - accumulatedThrough(month.addMonths(-1)));
}

QList<QDate> FixedAsset::monthsDue(const QDate& through) const {
  QList<QDate> due;
  // The stored accumulated value counts here, so an asset already written down to its residual
  // value has nothing due even if its schedule has months left.
  if (isDisposed || !purchaseDate.isValid() || cents(cost - accumulated) <= residualValue + 0.005 ||
      usefulLifeYears <= 0 || base() <= 0) {
    return due;
  }
  const QDate end = startOfMonth(through);
  // Kept on the first of the month, so the steps and the comparison with `end` go by whole months.
  QDate month = depreciatedThrough ? startOfMonth(*depreciatedThrough).addMonths(1) : startOfMonth(purchaseDate);
  // A share that rounds to 0.00 leaves every month but the last without an
  // amount; those months are passed over, not posted.
  for (; month.isValid() && month <= end && monthNumber(month) <= usefulLifeYears * 12; month = month.addMonths(1))
    if (amountFor(month) > 0) due.append(month);
  return due;
}

bool FixedAsset::inService(const QDate& day) const { return serviceUntil && !(day > *serviceUntil); }

}  // namespace vt
