#include "features/demo/domain/demo_seed.h"

namespace vt {

namespace {

struct RentalOptions {
  double extras = 0;
  std::optional<int> kmIn{};
  double rate = 35;
  std::optional<QDateTime> returned{};
  RentalStatus status = RentalStatus::open;
};

QDateTime offset(const QDate& today, int days, int hours, int minutes = 0) {
  return today.startOfDay().addDays(days).addSecs(hours * 3600 + minutes * 60);
}

VehicleRental rental(const char* id, int n, const char* vehicle, const char* customer, QDateTime picked, QDateTime due,
                     const RentalOptions& options) {
  const QString seq = QString::number(n);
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
                       .kmOut = 45000 + 300 * n,
                       .kmIn = options.kmIn,
                       .kmLimit = 300,
                       .fuelOut = QStringLiteral("4/4"),
                       .fuelIn = options.returned ? QStringLiteral("3/4") : QString(),
                       .pickupPlace = QStringLiteral("Prishtinë, Aeroporti"),
                       .returnPlace = QStringLiteral("Prishtinë, Aeroporti"),
                       .conditionOut = QStringLiteral("Pa gërvishtje, 4 goma verore, triangël dhe kuti ndihme"),
                       .status = options.status,
                       .paymentMethod = n % 2 == 1 ? QStringLiteral("cash") : QStringLiteral("card")};
}

}  // namespace

QList<VehicleRental> DemoSeed::rentals(const QDate& today) {
  const QDate& t = today;
  return {
      rental("rent-1", 1, "veh-golf", "Arian Shembulli", offset(t, -4, 10), offset(t, -1, 10), {}),
      rental("rent-2", 2, "veh-octavia", "Laura Muster", offset(t, -2, 9), offset(t, 0, 18), {.rate = 42}),
      rental("rent-3", 3, "veh-yaris", "Blerta Shembulli", offset(t, -12, 11), offset(t, -9, 11),
             {.extras = 15, .kmIn = 46240, .rate = 30, .returned = offset(t, -9, 12), .status = RentalStatus::closed}),
      rental("rent-5", 5, "veh-clio", "Vjosa Shembulli", offset(t, 2, 9), offset(t, 9, 9),
             {.rate = 28, .status = RentalStatus::reserved}),
      rental("rent-6", 6, "veh-tucson", "Kreshnik Shembulli", offset(t, 5, 10), offset(t, 12, 10),
             {.rate = 55, .status = RentalStatus::reserved}),
      rental("rent-4", 4, "veh-tucson", "Gent Shembulli", offset(t, -20, 8), offset(t, -15, 8),
             {.kmIn = 46900, .rate = 55, .returned = offset(t, -15, 7, 30), .status = RentalStatus::closed}),
  };
}

}  // namespace vt
