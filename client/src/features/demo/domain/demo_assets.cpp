/*
 * Builds the demonstration fixed assets: a rental fleet for the consulting company and a few
 * ordinary assets spread over both companies. Rows of a compact table pass through vehicle(),
 * which derives dates and depreciation from the age in months, while other() takes those figures
 * ready-made. assets() starts from fleet(), so its result already holds the vehicles. The lists
 * are rebuilt from the given day on each call and share no state.
 */
#include "features/demo/domain/demo_dates.h"
#include "features/demo/domain/demo_seed.h"
#include "features/ledger/domain/account_codes.h"

namespace vt {

namespace {

// A number below 10,000,000 that depends on the identifier alone (FNV-1a over
// its UTF-16 code units), never on the run: QHash's seed changes per process.
quint32 vinSuffix(const QString& id) {
  // Unsigned 32-bit arithmetic wraps on overflow, and the hash relies on that; a signed type would
  // make the overflow undefined.
  quint32 hash = 2166136261u;
  for (QChar unit : id) {
    // The XOR comes before the multiplication, as FNV-1a requires; swapping the two would give the
    // vehicles other numbers.
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  // The remainder has at most seven digits, and small values are not padded with zeros.
  return hash % 10'000'000u;
}

// One row of the fleet table. Fields with a default may be left out of a row, so a row names what
// differs from a five-seat manual petrol car bought 18 months ago.
struct Vehicle {
  const char* id;
  const char* name;
  const char* plate;
  double cost;
  int odometer;
  const char* klass = "Kompakte";
  const char* fuel = "Benzinë";
  const char* gearbox = "Manual";
  // Drives both the purchase date and the accumulated depreciation, so the two cannot drift apart.
  int monthsAgo = 18;
  double rate = 35;
  int seats = 5;
  bool inService = false;
  bool sold = false;
};

// Depreciation is straight-line over 60 months, which must match the useful life of 5 years. A
// cost of 24000 at 18 months gives 24000 / 60 * 18 = 7200, one instalment of 400 for each month
// from the purchase month through last month, where depreciatedThrough stands.
FixedAsset vehicle(const Vehicle& v, const QDate& today) {
  const QString id = QString::fromUtf8(v.id);
  FixedAsset asset{
      .id = id,
      .companyId = demoConsultingId,
      .name = QString::fromUtf8(v.name),
      .purchaseDate = demo::monthDay(today, -v.monthsAgo, 10),
      .cost = v.cost,
      .usefulLifeYears = 5,
      .category = AssetCategory::vehicles,
      .account = accounts::kVehicles,
      .residualValue = 0,
      .depreciatedThrough = demo::firstOf(today, -1),
      .accumulated = v.cost / 60 * v.monthsAgo,
      .isDisposed = v.sold,
      .plate = QString::fromUtf8(v.plate),
      .vin = QStringLiteral("WVWZZZ1KZ") + QString::number(vinSuffix(id)),
      .odometer = v.odometer,
      .vehicleClass = QString::fromUtf8(v.klass),
      .dailyRate = v.rate,
      .fuelType = QString::fromUtf8(v.fuel),
      .gearbox = QString::fromUtf8(v.gearbox),
      .seats = v.seats,
  };
  // The sale details are filled in just for a disposed vehicle; the others keep the defaults of
  // FixedAsset.
  if (v.sold) {
    asset.soldOn = demo::monthDay(today, -2, 3);
    asset.soldPrice = 9800;
    asset.soldTo = QStringLiteral("Demo Auto SH.P.K.");
  }
  // The service end lies three days after the demonstration day, so the vehicle is still in
  // service on that day.
  if (v.inService) {
    asset.serviceUntil = today.addDays(3);
    asset.serviceNote = QStringLiteral("Servisi i madh, goma dimërore");
  }
  return asset;
}

// The accumulated depreciation comes from the caller and is not checked against cost and life. The
// category is other whatever the account, so an asset booked to the vehicles account does not join
// the vehicles category.
FixedAsset other(const char* id, const QString& companyId, const char* name, const QDate& purchaseDate, double cost,
                 int usefulLifeYears, const QString& account, double accumulated, const QDate& today) {
  return FixedAsset{.id = QString::fromUtf8(id),
                    .companyId = companyId,
                    .name = QString::fromUtf8(name),
                    .purchaseDate = purchaseDate,
                    .cost = cost,
                    .usefulLifeYears = usefulLifeYears,
                    .category = AssetCategory::other,
                    .account = account,
                    .residualValue = 0,
                    .depreciatedThrough = demo::firstOf(today, -1),
                    .accumulated = accumulated};
}

}  // namespace

QList<FixedAsset> DemoSeed::fleet(const QDate& today) {
  const Vehicle vehicles[] = {
      {.id = "veh-golf", .name = "VW Golf 8 1.5 TSI", .plate = "01-456-KS", .cost = 24000, .odometer = 48200},
      {.id = "veh-octavia",
       .name = "Škoda Octavia Combi",
       .plate = "02-789-KS",
       .cost = 21500,
       .odometer = 61400,
       .klass = "Mesatare",
       .fuel = "Naftë",
       .rate = 42},
      {.id = "veh-yaris",
       .name = "Toyota Yaris Hybrid",
       .plate = "04-112-KS",
       .cost = 18900,
       .odometer = 23100,
       .klass = "Ekonomike",
       .fuel = "Hibrid",
       .gearbox = "Automatik",
       .monthsAgo = 8,
       .rate = 30},
      {.id = "veh-tucson",
       .name = "Hyundai Tucson 4x4",
       .plate = "05-331-KS",
       .cost = 31000,
       .odometer = 15800,
       .klass = "SUV",
       .fuel = "Naftë",
       .gearbox = "Automatik",
       .monthsAgo = 5,
       .rate = 55},
      {.id = "veh-clio",
       .name = "Renault Clio",
       .plate = "06-220-KS",
       .cost = 14500,
       .odometer = 32900,
       .klass = "Ekonomike",
       .monthsAgo = 11,
       .rate = 28},
      {.id = "veh-vito",
       .name = "Mercedes Vito 9 ulëse",
       .plate = "07-118-KS",
       .cost = 36000,
       .odometer = 88000,
       .klass = "Furgon",
       .fuel = "Naftë",
       .monthsAgo = 26,
       .rate = 75,
       .seats = 9,
       .inService = true},
      {.id = "veh-old",
       .name = "Opel Astra 1.6",
       .plate = "01-002-KS",
       .cost = 11000,
       .odometer = 198000,
       .monthsAgo = 40,
       .rate = 25,
       .sold = true},
  };
  QList<FixedAsset> list;
  for (const Vehicle& each : vehicles) list.append(vehicle(each, today));
  return list;
}

// These purchase dates are tied to the calendar year and the accumulated sums are constants: 3600
// is one year of 18000 over 5 years, and 1200 is two years of 4200 over 7.
QList<FixedAsset> DemoSeed::assets(const QDate& today) {
  const int year = today.year();
  QList<FixedAsset> list = fleet(today);
  list.append(other("a1", demoTradeId, "Kamionetë Ford Transit", QDate(year - 1, 3, 10), 18000, 5, accounts::kVehicles,
                    3600, today));
  list.append(other("a2", demoTradeId, "Rafte magazine", QDate(year - 2, 6, 1), 4200, 7, accounts::kMachinery, 1200, today));
  list.append(other("a3", demoConsultingId, "MacBook Pro", QDate(year, 1, 15), 2400, 3, accounts::kOfficeEquipment, 200,
                    today));
  return list;
}

}  // namespace vt
