#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/assets/domain/asset_category.h"

namespace vt {

struct FixedAssetChanges;

// One asset of a company's fixed-asset register with its straight-line
// depreciation schedule. The rent-a-car desk's vehicles are fixed assets too
// and use the vehicle fields. A month is given as any day inside it.
struct FixedAsset {
  QString id{};
  QString companyId{};
  QString name{};
  // Its month is month 1 of the schedule, whatever the day.
  QDate purchaseDate{};
  double cost = 0;
  // 0 or less: never depreciated.
  int usefulLifeYears = 0;
  AssetCategory category = AssetCategory::other;
  // Ledger account of the asset itself ("0300").
  QString account{};
  // Never depreciated.
  double residualValue = 0;
  // First day of the last month whose depreciation is posted; none before
  // the first posting.
  std::optional<QDate> depreciatedThrough{};
  // Depreciation posted so far.
  double accumulated = 0;
  // Sold or written off; never depreciated again.
  bool isDisposed = false;
  QString plate{};
  QString vin{};
  std::optional<int> odometer{};
  std::optional<QDate> soldOn{};
  std::optional<double> soldPrice{};
  QString soldTo{};
  QString note{};
  QString vehicleClass{};
  double dailyRate = 0;
  QString fuelType{};
  QString gearbox{};
  std::optional<int> seats{};
  // Last day on which the vehicle is in maintenance.
  std::optional<QDate> serviceUntil{};
  QString serviceNote{};

  // id, companyId, name, category and the vehicle's own fields never change.
  FixedAsset copyWith(const FixedAssetChanges& changes) const;

  // cost − residual value, in cents.
  double base() const;
  double monthly() const;
  double yearly() const;
  // cost − accumulated: the posted figure, not the schedule's.
  double bookValue() const;
  bool isFullyDepreciated() const;
  // The name, followed by " · " and the plate when there is one.
  QString title() const;

  // The schedule's depreciation up to and including the month: the monthly
  // share times the months, and the base from the life's last month on.
  double accumulatedThrough(const QDate& month) const;
  // The schedule's depreciation of the month alone; 0 before the purchase
  // month and after the life's last month.
  double amountFor(const QDate& month) const;
  // First days of the months still to post that carry an amount, from the
  // month after depreciatedThrough (or the purchase month) up to the month
  // of `through`, ascending.
  QList<QDate> monthsDue(const QDate& through) const;
  // In maintenance on this day: serviceUntil is set and not before it.
  bool inService(const QDate& day) const;

  bool operator==(const FixedAsset&) const = default;

 private:
  // 1 for the purchase month, 0 or less before it.
  int monthNumber(const QDate& month) const;
};

// Arguments of FixedAsset::copyWith; a value left out keeps the current one,
// so an optional field can't be emptied, except by clearService, which
// removes serviceUntil and empties serviceNote whatever else is given.
struct FixedAssetChanges {
  std::optional<QString> account{};
  std::optional<double> accumulated{};
  std::optional<double> cost{};
  std::optional<QDate> depreciatedThrough{};
  std::optional<bool> isDisposed{};
  std::optional<int> odometer{};
  std::optional<QDate> purchaseDate{};
  std::optional<double> residualValue{};
  std::optional<QString> serviceNote{};
  std::optional<QDate> serviceUntil{};
  std::optional<QDate> soldOn{};
  std::optional<double> soldPrice{};
  std::optional<QString> soldTo{};
  std::optional<int> usefulLifeYears{};
  bool clearService = false;
};

}  // namespace vt
