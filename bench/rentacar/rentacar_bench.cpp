// The rent-a-car figures of a large fleet, each against a floor that does the
// least work the figure needs, in interleaved rounds (medians):
//   RentReport::table and utilization for a month against one pass that
//     tests every rental once against the month (the floor of any count of
//     rented days), target ratio <= 3;
//   FleetStatus::of against one pass over the rentals plus one sort of the
//     cars by title, target ratio <= 2.
//
//   rentacar_bench [cars rentals rounds (default 300 100000 15)]

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "features/rentacar/domain/fleet_status.h"
#include "features/rentacar/domain/rent_report.h"
#include "platform/data/row_list.h"
#include "platform/utils/local_time_zone.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace vt;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

template <class F>
double timed(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QList<FixedAsset> fleet(int cars) {
  QList<FixedAsset> list;
  for (int i = 0; i < cars; ++i)
    list.append(FixedAsset{.id = QStringLiteral("car-%1").arg(i),
                           .companyId = "c",
                           .name = QStringLiteral("Car %1").arg((i * 7919) % cars),
                           .purchaseDate = QDate(2022, 1, 10),
                           .cost = 20000,
                           .usefulLifeYears = 5,
                           .category = AssetCategory::vehicles,
                           .plate = QStringLiteral("01-%1-KS").arg(i)});
  return list;
}

// Rentals over four years, a few days to a few weeks each, of every status.
QList<VehicleRental> rentalsOf(const QList<FixedAsset>& cars, int count) {
  std::mt19937_64 random(20250701);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const QDateTime first(QDate(2022, 1, 1), QTime(9, 0));
  const RentalStatus statuses[] = {RentalStatus::closed, RentalStatus::closed, RentalStatus::closed,
                                   RentalStatus::open,   RentalStatus::reserved, RentalStatus::cancelled};
  QList<VehicleRental> list;
  list.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QDateTime picked = first.addSecs(static_cast<qint64>(between(0, 4 * 365 * 24)) * 3600);
    const QDateTime due = picked.addSecs(static_cast<qint64>(between(1, 21 * 24)) * 3600);
    VehicleRental rental{.id = QStringLiteral("r-%1").arg(i),
                         .companyId = "c",
                         .assetId = cars[between(0, static_cast<int>(cars.size()) - 1)].id,
                         .pickedAt = picked,
                         .dueAt = due,
                         .dailyRate = 35,
                         .kmOut = 1000,
                         .kmIn = 1000 + between(0, 3000),
                         .status = statuses[between(0, 5)]};
    if (rental.status == RentalStatus::closed) rental.returnedAt = due;
    list.append(rental);
  }
  return list;
}

// The least any count of a month's rented days does: every rental's status,
// car and both ends tested once against the month.
long long monthFloor(const RowList<VehicleRental>& rentals, const QDate& first, const QDate& last) {
  long long touching = 0;
  for (const VehicleRental& rental : rentals) {
    if (rental.status != RentalStatus::open && rental.status != RentalStatus::closed) continue;
    const QDate from = rental.pickedAt.date();
    const QDate to = (rental.returnedAt ? *rental.returnedAt : rental.dueAt).date();
    if (from <= last && to >= first && !rental.assetId.isEmpty()) ++touching;
  }
  return touching;
}

// One pass over the rentals keeping each car's open rental and earliest
// reservation, and one sort of the cars by title.
std::size_t fleetFloor(const QList<FixedAsset>& cars, const RowList<VehicleRental>& rentals) {
  QHash<QString, const VehicleRental*> open;
  QHash<QString, const VehicleRental*> next;
  for (const VehicleRental& rental : rentals) {
    if (rental.status == RentalStatus::open) open.insert(rental.assetId, &rental);
    else if (rental.status == RentalStatus::reserved) {
      const VehicleRental*& candidate = next[rental.assetId];
      if (!candidate || rental.pickedAt < candidate->pickedAt) candidate = &rental;
    }
  }
  std::vector<QString> titles;
  titles.reserve(static_cast<std::size_t>(cars.size()));
  for (const FixedAsset& car : cars) titles.push_back(car.title());
  std::sort(titles.begin(), titles.end());
  return titles.size() + static_cast<std::size_t>(open.size() + next.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Local times are converted as in the program, its zone pinned at the start.
  vt::pinLocalTimeZone();
  QCoreApplication app(argc, argv);
  const int carCount = argc > 1 ? std::stoi(argv[1]) : 300;
  const int rentalCount = argc > 2 ? std::stoi(argv[2]) : 100000;
  const int rounds = argc > 3 ? std::stoi(argv[3]) : 15;
  const QList<FixedAsset> cars = fleet(carCount);
  // As the desk holds them: the live list's rows.
  const RowList<VehicleRental> rentals(rentalsOf(cars, rentalCount));
  const QDateTime now(QDate(2025, 12, 15), QTime(12, 0));
  const int year = 2025;
  const int month = 6;
  const QDate first(year, month, 1);
  const QDate last(year, month, first.daysInMonth());

  std::vector<double> report, utilisation, floor, status, statusFloor;
  long long sink = 0;
  for (int round = 0; round < rounds; ++round) {
    const bool floorFirst = round % 2 == 0;
    auto runFloor = [&] { floor.push_back(timed([&] { sink += monthFloor(rentals, first, last); })); };
    if (floorFirst) runFloor();
    report.push_back(timed([&] {
      const ReportTable table = RentReport::table({}, cars, rentals, year, month, now);
      sink += table.rows.size();
    }));
    utilisation.push_back(
        timed([&] { sink += static_cast<long long>(RentReport::utilization(cars, rentals, year, month, now) * 1000); }));
    if (!floorFirst) runFloor();
    auto runStatusFloor = [&] { statusFloor.push_back(timed([&] { sink += fleetFloor(cars, rentals); })); };
    if (floorFirst) runStatusFloor();
    status.push_back(timed([&] { sink += FleetStatus::of(cars, rentals, now).size(); }));
    if (!floorFirst) runStatusFloor();
  }
  const double f = median(floor);
  const double sf = median(statusFloor);
  std::printf("%d cars, %d rentals, %d rounds (medians, ms)\n", carCount, rentalCount, rounds);
  std::printf("month floor          %8.2f\n", f);
  std::printf("RentReport::table    %8.2f  ratio %.2f (target <= 3)\n", median(report), median(report) / f);
  std::printf("RentReport::utilization %5.2f  ratio %.2f (target <= 3)\n", median(utilisation), median(utilisation) / f);
  std::printf("fleet floor          %8.2f\n", sf);
  std::printf("FleetStatus::of      %8.2f  ratio %.2f (target <= 2)\n", median(status), median(status) / sf);
  std::printf("(checksum %lld)\n", sink);
  return 0;
}
