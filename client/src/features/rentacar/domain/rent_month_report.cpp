/*
 * Narrows the assets to one month's cars, has RentReport::table work out their figures, then turns
 * the utilisation fractions into percent texts. The order matters: the figures are computed on
 * numbers, and after withPercents that column holds strings.
 */
#include "features/rentacar/domain/rent_month_report.h"

#include <algorithm>

#include "features/rentacar/domain/fleet_summary.h"

namespace vt {

namespace {

// Counted from 0; must follow the cell order in which RentReport::table builds its rows and
// totals.
constexpr int kUtilization = 2;

QVariant percentOf(const QVariant& cell) {
  return QString::number(wholePercent(cell.toDouble())) + QStringLiteral(" %");
}

}  // namespace

QList<FixedAsset> RentMonthReport::carsOf(const QList<FixedAsset>& assets, const QDate& month) {
  const QDate first(month.year(), month.month(), 1);
  QList<FixedAsset> cars;
  for (const FixedAsset& asset : assets) {
    if (asset.category != AssetCategory::vehicles) continue;
    // A car sold on 1 May stays in May's report and leaves June's; a disposed car without a sale
    // date is left out of every month.
    if (asset.isDisposed && (!asset.soldOn || *asset.soldOn < first)) continue;
    cars.append(asset);
  }
  std::stable_sort(cars.begin(), cars.end(),
                   [](const FixedAsset& a, const FixedAsset& b) { return a.title() < b.title(); });
  return cars;
}

// Run it once per table: a cell already reading "45 %" no longer converts to a number.
ReportTable RentMonthReport::withPercents(ReportTable table) {
  for (QVariantList& row : table.rows)
    if (row.size() > kUtilization) row[kUtilization] = percentOf(row[kUtilization]);
  if (table.totals && table.totals->size() > kUtilization)
    (*table.totals)[kUtilization] = percentOf((*table.totals)[kUtilization]);
  return table;
}

ReportTable RentMonthReport::table(const AppL10nLike& labels, const QList<FixedAsset>& assets,
                                   const RowList<VehicleRental>& rentals, const QDate& month, const QDateTime& now) {
  return withPercents(RentReport::table(labels, carsOf(assets, month), rentals, month.year(), month.month(), now));
}

QString RentMonthReport::fileName(const QDate& month) {
  return QStringLiteral("Rent-%1-%2").arg(month.year(), 4, 10, QLatin1Char('0')).arg(month.month(), 2, 10, QLatin1Char('0'));
}

}  // namespace vt
