#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"
#include "platform/tables/report_table.h"

namespace vt {

// The texts of the month's table, in the language it is shown in.
struct AppL10nLike {
  QString title{};
  QString subtitle{};
  QString vehicle{};
  QString rentedDays{};
  QString utilization{};
  QString revenue{};
  QString km{};
  QString depreciation{};
  QString result{};
  QString totals{};
};

// A month's figures of the fleet. A rented day is a day of the month that an
// open or closed rental of the car occupies; the counted days are the 1st
// through today in the current month, every day otherwise. Revenue belongs
// to the month in which a closed rental ended. Every figure takes one pass
// over the rentals.
namespace RentReport {

int daysIn(int year, int month);
// Days 1 to `lastDay` of the month that are rented days of the car.
int rentedDays(const FixedAsset& vehicle, const RowList<VehicleRental>& rentals, int year, int month, int lastDay);
// Rented car-days over counted car-days; 0 without vehicles.
double utilization(const QList<FixedAsset>& vehicles, const RowList<VehicleRental>& rentals, int year, int month,
                   const QDateTime& now);
// One row per vehicle (title, rented days, utilisation, revenue, km,
// depreciation, result) and the totals row.
ReportTable table(const AppL10nLike& labels, const QList<FixedAsset>& vehicles, const RowList<VehicleRental>& rentals,
                  int year, int month, const QDateTime& now);

}  // namespace RentReport

}  // namespace vt
