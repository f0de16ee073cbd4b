/*
 * Checks the monthly report on rented cars: days, utilisation, revenue, km, depreciation and
 * result per car, with a totals row. Days are split over the months a rental touches, while its
 * whole revenue goes to the month it ended. The tests pass the current time in, so a month can be
 * finished or still running, and one test switches the process to another time zone to cover clock
 * changes.
 */
#include <gtest/gtest.h>

#include "features/rentacar/domain/rent_report.h"

#include <QByteArray>
#include <ctime>
#include <vector>

namespace vt {

namespace {

FixedAsset car(const char* id, const char* name, double cost = 0) {
  return FixedAsset{.id = id, .companyId = "c1", .name = name, .purchaseDate = QDate(2024, 1, 10), .cost = cost,
                    .usefulLifeYears = 5, .category = AssetCategory::vehicles};
}

// Pickup and due time are both at 10:00, so a returned rental from one date to the next lasts
// exactly one day and costs 40.
VehicleRental rental(const char* asset, RentalStatus status, QDate from, QDate to, bool returned = false) {
  VehicleRental r{.id = asset, .companyId = "c1", .assetId = asset, .pickedAt = QDateTime(from, QTime(10, 0)),
                  .dueAt = QDateTime(to, QTime(10, 0)), .dailyRate = 40, .status = status};
  if (returned) r.returnedAt = r.dueAt;
  return r;
}

// Lies after the 2025 months tested, so that they count with their full length.
const QDateTime kLater(QDate(2026, 1, 1), QTime(12, 0));

// The program's local time is `zone`'s while it lives.
class LocalZone {
 public:
  // The old value is saved by the initialisers before the body overwrites it. tzset makes the C
  // library read TZ again.
  explicit LocalZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), was_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  // Puts the old zone back so that tests run later in the same process do not inherit this one.
  ~LocalZone() {
    if (had_) qputenv("TZ", was_);
    else qunsetenv("TZ");
    tzset();
  }

 private:
  // Tells an unset TZ from an empty one, since qgetenv returns an empty array for both.
  bool had_;
  QByteArray was_;
};

}  // namespace

TEST(RentReport, RentedDaysAndUtilisation) {
  const QList<FixedAsset> cars{car("a", "A"), car("b", "B")};
  const QList<VehicleRental> rentals{rental("a", RentalStatus::closed, QDate(2025, 5, 28), QDate(2025, 7, 2), true),
                                     rental("b", RentalStatus::closed, QDate(2025, 6, 1), QDate(2025, 6, 15), true),
                                     rental("b", RentalStatus::reserved, QDate(2025, 6, 16), QDate(2025, 6, 30)),
                                     rental("b", RentalStatus::cancelled, QDate(2025, 6, 16), QDate(2025, 6, 30))};
  // The first car's rental from 28 May to 2 July is cut to June's 30 days. The second car's counts
  // both end days, 1 and 15 June, and its reserved and cancelled rentals add nothing. Together
  // that is 45 of 60 car days, or 0.75.
  EXPECT_EQ(RentReport::rentedDays(cars[0], RowList(rentals), 2025, 6, 30), 30);
  EXPECT_EQ(RentReport::rentedDays(cars[1], RowList(rentals), 2025, 6, 30), 15);
  EXPECT_DOUBLE_EQ(RentReport::utilization(cars, RowList(rentals), 2025, 6, kLater), 0.75);
  // Without cars there are no car days to divide by, and the result is 0.
  EXPECT_DOUBLE_EQ(RentReport::utilization({}, RowList(rentals), 2025, 6, kLater), 0);
  EXPECT_EQ(RentReport::daysIn(2024, 2), 29);
  EXPECT_EQ(RentReport::daysIn(2025, 2), 28);
}

TEST(RentReport, TheCurrentMonthCountsThroughToday) {
  const QList<VehicleRental> rentals{rental("a", RentalStatus::open, QDate(2025, 7, 1), QDate(2025, 7, 25))};
  const QDateTime tenth(QDate(2025, 7, 10), QTime(15, 0));
  // The rental is due on the 25th, but only 10 days have passed and all 10 were rented, so
  // utilisation is 1 and not 10 / 31.
  EXPECT_DOUBLE_EQ(RentReport::utilization({car("a", "A")}, RowList(rentals), 2025, 7, tenth), 1);
  const ReportTable table = RentReport::table({}, {car("a", "A")}, RowList(rentals), 2025, 7, tenth);
  EXPECT_EQ(table.rows[0][1].toInt(), 10);
  EXPECT_DOUBLE_EQ(table.rows[0][2].toDouble(), 1);
}

TEST(RentReport, RevenueBelongsToTheMonthARentalEnded) {
  const FixedAsset golf = car("a", "Golf", 12000);
  FixedAsset sold = car("b", "Sold", 12000);
  sold.isDisposed = true;
  // June gets one rented day, the 30th, and no revenue; July gets two days and the full 80.
  VehicleRental across = rental("a", RentalStatus::closed, QDate(2025, 6, 30), QDate(2025, 7, 2), true);
  across.kmOut = 1000;
  across.kmIn = 1450;
  const QList<VehicleRental> rentals{across, rental("b", RentalStatus::closed, QDate(2025, 7, 5), QDate(2025, 7, 6), true)};
  const AppL10nLike labels{.title = "T", .subtitle = "S", .vehicle = "Car", .rentedDays = "Days", .utilization = "U",
                           .revenue = "R", .km = "kilometres", .depreciation = "D", .result = "Res", .totals = "Total"};
  const ReportTable june = RentReport::table(labels, {golf, sold}, RowList(rentals), 2025, 6, kLater);
  EXPECT_EQ(june.rows[0][1].toInt(), 1);
  EXPECT_DOUBLE_EQ(june.rows[0][3].toDouble(), 0);
  const ReportTable july = RentReport::table(labels, {golf, sold}, RowList(rentals), 2025, 7, kLater);
  // The cost of 12000 over five years is 200 a month, so the result is 80 - 200 = -120.
  EXPECT_EQ(july.rows[0], (QVariantList{"Golf", 2, 2.0 / 31, 80.0, 450LL, 200.0, -120.0}));
  // A disposed car still has its row and its revenue here, but carries no depreciation.
  EXPECT_EQ(july.rows[1], (QVariantList{"Sold", 2, 2.0 / 31, 40.0, 0LL, 0.0, 40.0}));
  // Utilisation is worked out again over both cars, 4 days of 2 × 31, not added up from the rows.
  EXPECT_EQ(*july.totals, (QVariantList{"Total", 4LL, 4.0 / 62, 120.0, 450LL, 200.0, -80.0}));
  EXPECT_EQ(july.columns[4].label, "Km");
  EXPECT_EQ(july.columns[0].width, 28);

  const ReportTable empty = RentReport::table(labels, {}, RowList(rentals), 2025, 2, kLater);
  EXPECT_TRUE(empty.rows.isEmpty());
  EXPECT_EQ(*empty.totals, (QVariantList{"Total", 0LL, 0.0, 0.0, 0LL, 0.0, 0.0}));
}

// Local days and rented hours where the clock changes: summer time starts on
// 29 March 2026 (a day of 23 hours) and ends on 25 October 2026 (25 hours) in
// this zone. A car's days are local calendar days; its rent counts the hours
// that passed.
TEST(RentReport, CountsLocalDaysAndPassedHoursAcrossClockChanges) {
  // Must be set before the cases are built, because their times are local ones.
  const LocalZone belgrade("Europe/Belgrade");
  struct Case {
    const char* what;
    QDateTime picked;
    QDateTime returned;
    int month;
    int rentedDays;
    double revenue;
    double rent;
  };
  const auto at = [](int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
  };
  // The rent goes by elapsed time: 28 March 10:00 to 29 March 11:00 is 24 hours and costs one day,
  // and one minute more costs two. The hour from 31 March 23:30 to 1 April 0:30 takes a calendar
  // day in each month, but its 40 counts in April only.
  const std::vector<Case> cases{
      {"23 hours over the spring change: one day", at(3, 28, 10), at(3, 29, 10), 3, 2, 40, 40},
      {"24 hours over it: still one day", at(3, 28, 10), at(3, 29, 11), 3, 2, 40, 40},
      {"a minute more: two days", at(3, 28, 10), at(3, 29, 11, 1), 3, 2, 80, 80},
      {"25 hours over the autumn change: two days", at(10, 24, 10), at(10, 25, 10), 10, 2, 80, 80},
      {"24 hours over it: one day", at(10, 24, 10), at(10, 25, 9), 10, 2, 40, 40},
      {"from the last hour of a month into the next", at(3, 31, 23, 30), at(4, 1, 0, 30), 3, 1, 0, 40},
      {"the same, in the month it ended", at(3, 31, 23, 30), at(4, 1, 0, 30), 4, 1, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleRental closed{.id = "r", .companyId = "c1", .assetId = "a", .pickedAt = c.picked, .dueAt = c.returned,
                         .returnedAt = c.returned, .dailyRate = 40, .status = RentalStatus::closed};
    const ReportTable table = RentReport::table({}, {car("a", "A")}, RowList(QList{closed}), 2026, c.month, kLater);
    EXPECT_EQ(table.rows[0][1].toInt(), c.rentedDays);
    EXPECT_DOUBLE_EQ(table.rows[0][3].toDouble(), c.revenue);
    EXPECT_DOUBLE_EQ(closed.total(), c.rent);
  }

  // The same instants read back in another form (as the server gives them)
  // count alike.
  VehicleRental fromServer{.id = "r", .companyId = "c1", .assetId = "a",
                           .pickedAt = at(3, 28, 10).toUTC(), .dueAt = at(3, 29, 11, 1).toOffsetFromUtc(3600),
                           .dailyRate = 40, .status = RentalStatus::closed};
  // Pickup is 09:00 UTC and the return 09:01 UTC a day later, so a second day has begun although
  // the two values carry different offsets.
  fromServer.returnedAt = fromServer.dueAt;
  EXPECT_DOUBLE_EQ(fromServer.total(), 80);
}

}  // namespace vt
