/*
 * Builds the demonstration vehicle rentals around a given day. The list fetches the fleet once and
 * hands it to a row builder, which looks up the car's odometer and derives the kilometre readings,
 * the limit and the rental number. Pick-up, due and return moments are offsets from the start of
 * the given day, so the same mix of open, reserved and closed rentals appears whatever that day
 * is.
 */
#include "features/demo/domain/demo_seed.h"

namespace vt {

namespace {

// What may differ from one rental to the next; the defaults describe an open rental at 35 a day.
// The list below sets fields by designated initializers, which must follow the order of
// declaration, so moving a field here breaks those calls.
struct RentalOptions {
  double extras = 0;
  // Kilometres driven by a closed rental.
  int driven = 0;
  double rate = 35;
  // Set together with a closed status: the returning fuel level follows this field, while the
  // returning odometer reading follows the status.
  std::optional<QDateTime> returned{};
  RentalStatus status = RentalStatus::open;
};

// Moves the start of the day by whole days first and by the time of day after that: offset(t, -15,
// 7, 30) is half past seven, fifteen days before t.
QDateTime offset(const QDate& today, int days, int hours, int minutes = 0) {
  return today.startOfDay().addDays(days).addSecs(hours * 3600 + minutes * 60);
}

// The car's odometer is its reading now. A rental not yet returned takes the
// car out at that reading; a returned one brought the car back at it (each
// car has one returned rental at most), having driven `driven` km.
VehicleRental rental(const char* id, int n, const char* vehicle, const char* customer, QDateTime picked, QDateTime due,
                     const RentalOptions& options, const QList<FixedAsset>& fleet) {
  // Worked into the identity number, licence and phone so that each rental's differ: 3 gives
  // "123456783" and "KS0344512".
  const QString seq = QString::number(n);
  int reading = 0;
  // A vehicle id that is not in the fleet, or a car without an odometer value, leaves the reading
  // at 0. The ids in the list below must therefore match the fleet's, or a closed rental would
  // start at a negative reading.
  for (const FixedAsset& car : fleet)
    if (car.id == QLatin1String(vehicle)) reading = car.odometer.value_or(0);
  const bool returned = options.status == RentalStatus::closed;
  // The number is padded to five digits after the pick-up year: rental 3 picked up in 2026 is
  // "QV-2026-00003". The kilometre limit counts the days up to the due moment, not the actual
  // return, so "rent-3", brought back an hour late, gains nothing by it. Odd numbers pay in cash,
  // even ones by card.
  return VehicleRental{.id = QString::fromUtf8(id),
                       .companyId = demoConsultingId,
                       .number = QStringLiteral("QV-%1-%2").arg(picked.date().year()).arg(n, 5, 10, QLatin1Char('0')),
                       .assetId = QString::fromUtf8(vehicle),
                       .partnerName = QString::fromUtf8(customer),
                       .idNumber = QStringLiteral("12345678") + seq,
                       .driverLicense = QStringLiteral("KS0") + seq + QStringLiteral("44512"),
                       .phone = QStringLiteral("+383 44 100 20") + seq,
                       .pickedAt = picked,
                       .dueAt = due,
                       .returnedAt = options.returned,
                       .dailyRate = options.rate,
                       .deposit = 150,
                       .extras = options.extras,
                       .extrasNote = options.extras > 0 ? QStringLiteral("Karburant") : QString(),
                       .kmOut = returned ? reading - options.driven : reading,
                       .kmIn = returned ? std::optional<int>(reading) : std::nullopt,
                       .kmLimit = demoKmPerDay * VehicleRental::daysBetween(picked, due),
                       .fuelOut = QStringLiteral("4/4"),
                       .fuelIn = options.returned ? QStringLiteral("3/4") : QString(),
                       .pickupPlace = QStringLiteral("Prishtinë, Aeroporti"),
                       .returnPlace = QStringLiteral("Prishtinë, Aeroporti"),
                       .conditionOut = QStringLiteral("Pa gërvishtje, 4 goma verore, triangël dhe kuti ndihme"),
                       .status = options.status,
                       .paymentMethod = n % 2 == 1 ? QStringLiteral("cash") : QStringLiteral("card")};
}

}  // namespace

// "veh-tucson" appears twice, closed from 20 to 15 days back and reserved from 5 to 12 days ahead.
// The periods must stay apart, and both rows use the same odometer reading: the closed one as its
// return, the reserved one as its start.
QList<VehicleRental> DemoSeed::rentals(const QDate& today) {
  const QDate& t = today;
  // Built from the same day and shared by all the rows, so their readings agree with the fleet's
  // own odometers.
  const QList<FixedAsset> cars = fleet(today);
  return {
      rental("rent-1", 1, "veh-golf", "Arian Shembulli", offset(t, -4, 10), offset(t, -1, 10), {}, cars),
      rental("rent-2", 2, "veh-octavia", "Laura Muster", offset(t, -2, 9), offset(t, 0, 18), {.rate = 42}, cars),
      rental("rent-3", 3, "veh-yaris", "Blerta Shembulli", offset(t, -12, 11), offset(t, -9, 11),
             {.extras = 15, .driven = 340, .rate = 30, .returned = offset(t, -9, 12), .status = RentalStatus::closed},
             cars),
      rental("rent-5", 5, "veh-clio", "Vjosa Shembulli", offset(t, 2, 9), offset(t, 9, 9),
             {.rate = 28, .status = RentalStatus::reserved}, cars),
      rental("rent-6", 6, "veh-tucson", "Kreshnik Shembulli", offset(t, 5, 10), offset(t, 12, 10),
             {.rate = 55, .status = RentalStatus::reserved}, cars),
      rental("rent-4", 4, "veh-tucson", "Gent Shembulli", offset(t, -20, 8), offset(t, -15, 8),
             {.driven = 700, .rate = 55, .returned = offset(t, -15, 7, 30), .status = RentalStatus::closed}, cars),
  };
}

}  // namespace vt
