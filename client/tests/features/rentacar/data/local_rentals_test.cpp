/*
 * Drives the local rentals table to its limits: a rental that breaks a rule must be refused with
 * the name of the column at fault, and one exactly on the bounds must be stored. One valid rental
 * goes in first, each case then tries to write a spoiled one, and a read at the end shows the
 * first still alone. A helper turns the thrown refusal into a column name, so that storing and
 * refusing compare as plain strings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/data/rentals_repository.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"

namespace vt {

namespace {

QDateTime july(int day, int hour = 8) { return QDateTime(QDate(2025, 7, day), QTime(hour, 0), Qt::UTC); }

// Valid as it stands, so a refusal comes from what a case changes. The 54000 km out is what makes
// a return at 53000 km run backwards.
VehicleRental rental(const char* id, QDateTime from, QDateTime to) {
  return VehicleRental{.id = id, .companyId = "c1", .number = QStringLiteral("QV-2025-%1").arg(id), .assetId = "golf",
                       .pickedAt = from, .dueAt = to, .dailyRate = 40, .kmOut = 54000,
                       .status = RentalStatus::reserved};
}

// The column the local table names when it refuses `rental`, or "" when it
// stores it.
QString refusedColumn(LocalRentalsRepository& table, const VehicleRental& rental) {
  try {
    waitFor(table.upsert(rental));
  } catch (const RestError& refused) {
    EXPECT_EQ(refused.status(), 400);
    // The message has to begin with the column name followed by a space; the text after that space
    // is dropped.
    return refused.message().section(QChar(0x20), 0, 0);
  }
  return QString();
}

}  // namespace

// The local backend refuses what the hosted table refuses, naming the column
// alike, and stores nothing of it.
TEST(LocalRentals, RefuseAbsurdAmountsKmAndSpansAsTheServerDoes) {
  LocalRentalsRepository table(std::make_shared<const VehicleRentalCodec>());
  ASSERT_EQ(refusedColumn(table, rental("held", july(12), july(14))), QString());
  struct Case {
    const char* column;
    std::function<void(VehicleRental&)> change;
  };
  const Case cases[] = {
      {"daily_rate", [](VehicleRental& r) { r.dailyRate = -40; }},
      {"deposit", [](VehicleRental& r) { r.deposit = -1; }},
      {"extras", [](VehicleRental& r) { r.extras = -50; }},
      {"discount_percent", [](VehicleRental& r) { r.discountPercent = 101; }},
      {"extras_items", [](VehicleRental& r) { r.extrasItems = {{"GPS", -5}}; }},
      {"daily_rate", [](VehicleRental& r) { r.dailyRate = 1e308; }},
      {"deposit", [](VehicleRental& r) { r.deposit = 90071992547409.93; }},
      {"extras_items", [](VehicleRental& r) { r.extrasItems = {{"GPS", 5}, {"Ski", 1e308}}; }},
      {"km_out", [](VehicleRental& r) { r.kmOut = -2000000000; }},
      {"km_in", [](VehicleRental& r) { r.kmIn = 53000; }},
      {"km_limit", [](VehicleRental& r) { r.kmLimit = 2000000000; }},
      // 13 July back on 1 July, beside the car held 12 to 14 July.
      {"due_at", [](VehicleRental& r) { r.pickedAt = july(13); r.dueAt = july(1); }},
      {"due_at", [](VehicleRental& r) { r.dueAt = r.pickedAt; }},
      {"returned_at", [](VehicleRental& r) { r.returnedAt = r.pickedAt.addSecs(-60); }},
      {"picked_at", [](VehicleRental& r) { r.pickedAt = QDateTime(QDate(1899, 12, 31), QTime(8, 0), Qt::UTC); }},
      {"due_at", [](VehicleRental& r) { r.dueAt = QDateTime(QDate(294000, 7, 1), QTime(8, 0), Qt::UTC); }},
  };
  for (const Case& c : cases) {
    // A new rental for each case keeps one change from leaking into the next, and 20 to 22 July
    // stays clear of the held 12 to 14 July.
    VehicleRental written = rental("new", july(20), july(22));
    c.change(written);
    EXPECT_EQ(refusedColumn(table, written), QStringLiteral("vehicle_rentals.") + c.column) << c.column;
  }
  // A size of 1 shows that no refused rental slipped in before its exception was thrown.
  const QList<VehicleRental> stored = waitFor(firstValue(table.watch(QStringLiteral("c1"))));
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.front().id, "held");

  // The bounds themselves are taken.
  VehicleRental edge = rental("edge", july(20), july(22));
  // A return at the very instant of pickup is taken, while one 60 seconds earlier is refused
  // above.
  edge.returnedAt = edge.pickedAt;
  edge.discountPercent = 100;
  edge.kmIn = 10000000;
  // Doubles of this size lie 1/64 apart, so this amount and the refused one ending in .93 are
  // direct neighbours, held as .921875 and .9375.
  edge.deposit = 90071992547409.92;
  edge.status = RentalStatus::closed;
  EXPECT_EQ(refusedColumn(table, edge), QString());
}

}  // namespace vt
