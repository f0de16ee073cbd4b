/*
 * Works out how many days each car was held in a month and what it earned, and lays the figures
 * out as a table. countedDays fixes how many days of the month count, and monthOf then gathers the
 * rentals per car; the single-car, fleet and table functions all read its result. In the fleet and
 * table figures the same day count limits the days held and divides them, so utilisation stays
 * between 0 and 1.
 */
#include "features/rentacar/domain/rent_report.h"

#include <QHash>
#include <bit>
#include <cstdint>
#include <vector>

#include "features/rentacar/domain/local_instants.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// On 12 May, May counts 12 days and April 30; a future month counts in full. Today is the date in
// the time zone `now` carries.
int countedDays(int year, int month, const QDateTime& now) {
  const QDate today = now.date();
  if (today.year() == year && today.month() == month) return today.day();
  return RentReport::daysIn(year, month);
}

bool counts(const VehicleRental& rental) {
  return rental.status == RentalStatus::open || rental.status == RentalStatus::closed;
}

// Bit j-1 set: day j of the month (1 to lastDay) lies from `from` to `to`.
std::uint32_t daysHeld(const QDate& from, const QDate& to, const QDate& first, int lastDay) {
  // Zero-based day offsets, clamped to the counted days. A rental from 3 to 5 May has start 2 and
  // end 4: three ones shifted left by 2, binary 11100. One begun in April starts at 0.
  const qint64 start = std::max<qint64>(first.daysTo(from), 0);
  const qint64 end = std::min<qint64>(first.daysTo(to), lastDay - 1);
  // No counted day is touched, for instance when the pickup lies after today.
  if (start > end) return 0;
  const std::uint64_t bits = ((std::uint64_t{1} << (end - start + 1)) - 1) << start;
  return static_cast<std::uint32_t>(bits);
}

// Per vehicle, in the vehicles' order: the days held, and the revenue and
// kilometres of the closed rentals that ended in the month. One pass, each
// rental's ends read once.
struct MonthOfCars {
  std::vector<int> rented;
  std::vector<double> revenue;
  std::vector<long long> km;
};

MonthOfCars monthOf(const QList<FixedAsset>& vehicles, const RowList<VehicleRental>& rentals, int year, int month,
                    int lastDay, bool withRevenue) {
  // Maps a car's id to its position in `vehicles`, so each rental finds its car without a search;
  // rentals of cars outside the list are skipped.
  QHash<QString, qsizetype> index;
  index.reserve(vehicles.size());
  for (qsizetype i = 0; i < vehicles.size(); ++i) index.insert(vehicles[i].id, i);
  const auto size = static_cast<std::size_t>(vehicles.size());
  std::vector<std::uint32_t> held(size, 0);
  MonthOfCars figures{.rented = {}, .revenue = std::vector<double>(size, 0), .km = std::vector<long long>(size, 0)};
  const QDate first(year, month, 1);
  LocalInstants instants;
  for (const VehicleRental& rental : rentals) {
    if (!counts(rental)) continue;
    const auto found = index.constFind(rental.assetId);
    if (found == index.constEnd()) continue;
    const auto i = static_cast<std::size_t>(*found);
    // A rental without a return holds the car only up to its due day, even if that day has passed.
    const QDateTime& end = rental.returnedAt ? *rental.returnedAt : rental.dueAt;
    const QDate to = end.date();
    if (to < first) continue;
    // OR rather than a sum: a day on which one rental ends and the next begins is counted once.
    held[i] |= daysHeld(rental.pickedAt.date(), to, first, lastDay);
    // The whole amount and all kilometres go to the month of the end. A rental from 28 April to 3
    // May adds three held days to each month, but its revenue to May alone.
    if (withRevenue && rental.status == RentalStatus::closed && to.year() == year && to.month() == month) {
      // total(), with the instants taken from the days' offsets.
      const int days =
          VehicleRental::daysOver(instants.msecsSinceEpoch(end) - instants.msecsSinceEpoch(rental.pickedAt));
      figures.revenue[i] += rental.totalFor(days);
      figures.km[i] += rental.kmDriven().value_or(0);
    }
  }
  figures.rented.reserve(size);
  // Each set bit is one held day, so the bit count is the number of rented days.
  for (std::uint32_t bits : held) figures.rented.push_back(std::popcount(bits));
  return figures;
}

}  // namespace

int RentReport::daysIn(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

int RentReport::rentedDays(const FixedAsset& vehicle, const RowList<VehicleRental>& rentals, int year, int month,
                           int lastDay) {
  // One vehicle in gives exactly one entry out, so front() is always there.
  return monthOf({vehicle}, rentals, year, month, lastDay, false).rented.front();
}

double RentReport::utilization(const QList<FixedAsset>& vehicles, const RowList<VehicleRental>& rentals, int year,
                               int month, const QDateTime& now) {
  if (vehicles.isEmpty()) return 0;
  const int counted = countedDays(year, month, now);
  long long sum = 0;
  for (int days : monthOf(vehicles, rentals, year, month, counted, false).rented) sum += days;
  // Two cars over 10 counted days with 12 held days between them give 12 / 20 = 0.6.
  return static_cast<double>(sum) / (static_cast<double>(counted) * static_cast<double>(vehicles.size()));
}

ReportTable RentReport::table(const AppL10nLike& labels, const QList<FixedAsset>& vehicles,
                              const RowList<VehicleRental>& rentals, int year, int month, const QDateTime& now) {
  const int counted = countedDays(year, month, now);
  const MonthOfCars cars = monthOf(vehicles, rentals, year, month, counted, true);
  const std::vector<int>& rented = cars.rented;
  const std::vector<double>& revenue = cars.revenue;
  const std::vector<long long>& km = cars.km;

  ReportTable table{.title = labels.title,
                    .subtitle = labels.subtitle,
                    .columns = {ReportColumn{labels.vehicle, ColumnKind::text, 28},
                                ReportColumn{labels.rentedDays, ColumnKind::number, std::nullopt},
                                ReportColumn{labels.utilization, ColumnKind::number, std::nullopt},
                                ReportColumn{labels.revenue, ColumnKind::money, std::nullopt},
                                ReportColumn{QStringLiteral("Km"), ColumnKind::number, std::nullopt},
                                ReportColumn{labels.depreciation, ColumnKind::money, std::nullopt},
                                ReportColumn{labels.result, ColumnKind::money, std::nullopt}}};
  const QDate first(year, month, 1);
  long long rentedSum = 0;
  long long kmSum = 0;
  double revenueSum = 0;
  double depreciationSum = 0;
  for (qsizetype i = 0; i < vehicles.size(); ++i) {
    const FixedAsset& vehicle = vehicles[i];
    const auto at = static_cast<std::size_t>(i);
    // Rounded per row before it is summed, so the totals row agrees with the rows as shown.
    const double earned = cents(revenue[at]);
    // A disposed car can still have earned revenue in the month, but it is charged no
    // depreciation.
    const double depreciation = vehicle.isDisposed ? 0 : vehicle.amountFor(first);
    // Cells must keep the order of the columns above; RentMonthReport also finds the utilisation
    // by its position.
    table.rows.append(QVariantList{vehicle.title(), rented[at], static_cast<double>(rented[at]) / counted, earned,
                                   km[at], depreciation, cents(earned - depreciation)});
    rentedSum += rented[at];
    kmSum += km[at];
    revenueSum += earned;
    depreciationSum += depreciation;
  }
  // Total held days over total car-days, with the empty fleet caught first because it would divide
  // by zero.
  const double fleet =
      vehicles.isEmpty() ? 0 : static_cast<double>(rentedSum) / (static_cast<double>(counted) * vehicles.size());
  revenueSum = cents(revenueSum);
  depreciationSum = cents(depreciationSum);
  table.totals = QVariantList{labels.totals, rentedSum, fleet, revenueSum, kmSum, depreciationSum,
                              cents(revenueSum - depreciationSum)};
  return table;
}

}  // namespace vt
